/*
 * Holds the store's process-wide wait listener and wait limits, and runs each store wait. A Wait
 * times itself on the steady clock from its construction; each next() reports to the listener,
 * then sleeps, and the pause doubles each time up to 50 ms. Its destructor sends WaitOver only if
 * Waiting was sent. ShowStoreWaits installs itself as the listener while it lives.
 */
#include "waiting.h"

#include "controls/desktop.h"

#include <algorithm>
#include <thread>

namespace pesavia {

namespace {

WaitListener* listener = nullptr;

} // namespace

WaitLimits& StoreWaitLimits() {
    static WaitLimits limits;
    return limits;
}

WaitListener* StoreWaitListener() {
    return listener;
}

std::optional<std::string> LigneDAttente(const std::string& what, std::chrono::milliseconds elapsed) {
    // The result is truncated to whole seconds, so 2500 ms reads "2 s".
    if (elapsed < std::chrono::seconds(1)) return std::nullopt;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    return "Pesavia attend " + what + "… (" + std::to_string(seconds) + " s)";
}

ShowStoreWaits::ShowStoreWaits(Desktop& desktop) : desktop_(desktop), previous_(listener) {
    listener = this;
}

ShowStoreWaits::~ShowStoreWaits() {
    // The replaced listener comes back only if this one is still installed, so a listener
    // installed later is not displaced.
    if (listener == this) listener = previous_;
}

void ShowStoreWaits::Waiting(const std::string& what, std::chrono::milliseconds elapsed) {
    desktop_.ShowWaiting(what, elapsed);
}

void ShowStoreWaits::WaitOver() {
    desktop_.EndWaiting();
}

Wait::Wait(std::chrono::milliseconds limit) : start_(std::chrono::steady_clock::now()), limit_(limit) {}

Wait::~Wait() {
    // A wait that never reached the listener sends no WaitOver.
    if (told_ && listener) listener->WaitOver();
}

std::chrono::milliseconds Wait::elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
}

bool Wait::next(const std::string& what) {
    // Once the limit is reached it answers false without sleeping or telling the listener.
    if (elapsed() >= limit_) return false;
    if (listener) {
        told_ = true;
        listener->Waiting(what, elapsed());
    }
    std::this_thread::sleep_for(pause_);
    // Starting at 500 µs, the pauses are 0.5, 1, 2, 4, 8, 16, 32, then 50 ms each time.
    pause_ = std::min<std::chrono::microseconds>(pause_ * 2, std::chrono::milliseconds(50));
    return true;
}

} // namespace pesavia
