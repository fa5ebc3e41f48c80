/*
 * Runs one request to show the share sheet as a chain of tries. A heap-allocated attempt owns the
 * callbacks, and each timer or sheet callback holds a shared pointer to it, so it outlives the
 * call that began it. Every way out goes through one function that lets only the first outcome
 * pass.
 */
#include "compact/kit/PhoneShare.h"

#include <memory>

namespace nevo::compact {

namespace {

struct Attempt : std::enable_shared_from_this<Attempt> {
    PhoneShareChain chain;
    std::function<void(PhoneShareOutcome)> completion;
    bool done = false;

    void finish(PhoneShareOutcome outcome) {
        if (done) return;
        // Set before the call, so a completion that leads back here finds the attempt already
        // finished.
        done = true;
        if (completion) completion(std::move(outcome));
    }

    void run(int triesLeft) {
        const PhoneSharePresenter state = chain.presenter ? chain.presenter() : PhoneSharePresenter::none;
        switch (state) {
            case PhoneSharePresenter::none:
                finish({});
                return;
            case PhoneSharePresenter::ready:
                if (!chain.present) {
                    finish({});
                    return;
                }
                chain.present([self = shared_from_this()](PhoneShareOutcome outcome) {
                    self->finish(std::move(outcome));
                });
                return;
            case PhoneSharePresenter::inTransition:
                // The last try does not wait: 12 tries mean at most 11 waits of 250 ms. Without a
                // timer function there is no second try.
                if (triesLeft <= 1 || !chain.wait) {
                    finish({});  // gave up
                    return;
                }
                chain.wait(phoneShareWait,
                           [self = shared_from_this(), triesLeft] { self->run(triesLeft - 1); });
                return;
        }
    }
};

}  // namespace

void phonePresentShareSheet(int tries, PhoneShareChain chain,
                            std::function<void(PhoneShareOutcome)> completion) {
    // shared_from_this needs a shared owner to exist before run starts.
    auto attempt = std::make_shared<Attempt>();
    attempt->chain = std::move(chain);
    attempt->completion = std::move(completion);
    attempt->run(tries < 1 ? 1 : tries);
}

}  // namespace nevo::compact
