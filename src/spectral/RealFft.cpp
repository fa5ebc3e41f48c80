/*
 * Owns a pair of FFTW plans bound to one time buffer and one spectrum buffer, so that each
 * transform after construction is a bare execute on those buffers.
 */
#include "spectral/RealFft.h"

#include <fftw3.h>

#include <mutex>
#include <new>

namespace nevo {

std::mutex& fftwPlannerMutex() {
    static std::mutex m;
    return m;
}

RealFft::RealFft(std::size_t length) : length_(length) {
    const std::lock_guard lock(fftwPlannerMutex());
    time_ = static_cast<double*>(fftw_malloc(sizeof(double) * length_));
    // Real input gives a conjugate-symmetric spectrum, so length / 2 + 1 bins suffice: 5 for a
    // length of 8.
    spectrum_ = static_cast<std::complex<double>*>(fftw_malloc(sizeof(fftw_complex) * (length_ / 2 + 1)));
    if (time_ != nullptr && spectrum_ != nullptr) {
        const int n = static_cast<int>(length_);
        auto* spectrum = reinterpret_cast<fftw_complex*>(spectrum_);
        // FFTW_ESTIMATE picks a plan without running trial transforms.
        forwardPlan_ = fftw_plan_dft_r2c_1d(n, time_, spectrum, FFTW_ESTIMATE);
        inversePlan_ = fftw_plan_dft_c2r_1d(n, spectrum, time_, FFTW_ESTIMATE);
    }
    if (forwardPlan_ == nullptr || inversePlan_ == nullptr) {
        if (forwardPlan_ != nullptr) fftw_destroy_plan(static_cast<fftw_plan>(forwardPlan_));
        if (inversePlan_ != nullptr) fftw_destroy_plan(static_cast<fftw_plan>(inversePlan_));
        // The destructor does not run when a constructor throws, so whatever was obtained is
        // released here; fftw_free accepts null.
        fftw_free(time_);
        fftw_free(spectrum_);
        throw std::bad_alloc();
    }
}

RealFft::~RealFft() {
    // Destroying plans also needs the planner lock.
    const std::lock_guard lock(fftwPlannerMutex());
    fftw_destroy_plan(static_cast<fftw_plan>(forwardPlan_));
    fftw_destroy_plan(static_cast<fftw_plan>(inversePlan_));
    fftw_free(time_);
    fftw_free(spectrum_);
}

void RealFft::forward() {
    fftw_execute(static_cast<fftw_plan>(forwardPlan_));
}

// c2r destroys its input; the callers rebuild the spectrum for every window.
void RealFft::inverse() {
    fftw_execute(static_cast<fftw_plan>(inversePlan_));
}

}  // namespace nevo
