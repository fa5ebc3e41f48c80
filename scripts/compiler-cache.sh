# Sourced by run.sh and test.sh from the repository's root: when ccache is installed, compiles go
# through it, keyed on paths relative to this checkout, so two clones of one commit share objects.
# Sets compiler_cache_args for the cmake configure line (empty without ccache or with
# NEVOSCAN_CCACHE=0).
compiler_cache_args=()
if [ "${NEVOSCAN_CCACHE:-1}" != 0 ] && command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_NOHASHDIR=1
  # Precompiled headers hit only when their defines and timestamps are left out of the key.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
  compiler_cache_args=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
