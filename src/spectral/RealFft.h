#pragma once

// A real-to-complex transform of one fixed power-of-two length with its own buffers, made once
// and reused for every window of a scan. Plan creation and destruction are serialised, as FFTW
// requires; running a plan touches only its own buffers.

#include <complex>
#include <cstddef>
#include <mutex>
#include <span>

namespace nevo {

// FFTW's planner is not thread-safe: every plan made or destroyed anywhere in the program holds
// this lock. Executing a plan needs no lock.
std::mutex& fftwPlannerMutex();

class RealFft {
public:
    explicit RealFft(std::size_t length);
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    std::size_t length() const { return length_; }
    // The time-domain buffer, `length` values: fill it, then call forward().
    std::span<double> time() { return {time_, length_}; }
    // The spectrum, length / 2 + 1 bins, unscaled (bin k = sum x[n] e^{-2 pi i k n / N}).
    std::span<std::complex<double>> spectrum() { return {spectrum_, length_ / 2 + 1}; }
    void forward();
    // From spectrum() back into time(); the result carries the transform pair's gain `length`.
    void inverse();

private:
    std::size_t length_;
    double* time_ = nullptr;
    std::complex<double>* spectrum_ = nullptr;
    void* forwardPlan_ = nullptr;
    void* inversePlan_ = nullptr;
};

}  // namespace nevo
