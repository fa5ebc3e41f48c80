#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format (.clang-format) makes of it,
# or breaks a code rule of docs/ARCHITECTURE.md (scripts/check-rules.py; the configure step checks
# the include rules).
#   scripts/check-format.sh         dry run: lists the files that drifted and the breaches, and fails
#   scripts/check-format.sh --fix   formats them in place (the rules still need mending by hand)
set -euo pipefail
cd "$(dirname "$0")/.."

rules=0
python3 scripts/check-rules.py || rules=1

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.hpp')
[ ${#sources[@]} -eq 0 ] && exit 0
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${sources[@]}" | xargs -0 -n 64 -P "$(nproc)" clang-format -i
  exit "$rules"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The files in parallel batches of 64: one clang-format process over all of them takes ~20 s.
if ! printf '%s\0' "${sources[@]}" | xargs -0 -n 64 -P "$(nproc)" clang-format --dry-run --Werror 2> "$log"; then
  grep -oE '^[^:]+\.(cpp|h|hpp)' "$log" | sort -u | sed 's/^/clang-format drift: /' >&2
  echo "Run scripts/check-format.sh --fix to format them." >&2
  exit 1
fi
echo "clang-format: ${#sources[@]} files clean"
exit "$rules"
