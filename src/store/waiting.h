#pragma once
#include <chrono>
#include <optional>
#include <string>

namespace pesavia {

class Desktop;

// How long the store waits on its data folder before it gives up with a message: for the folder's lock
// that another copy holds, for a file server that answers a read with a passing error (a file replaced
// under the reader, a server busy or restarting), and, while the program's windows are shown, for one
// call to a server that does not answer at all. Tests shorten them.
struct WaitLimits {
    std::chrono::milliseconds lock{30000};
    std::chrono::milliseconds retry{600};
    std::chrono::milliseconds server{20000};
};
WaitLimits& StoreWaitLimits();

// The one told of the store's waits in this process: each wait calls Waiting again and again while it
// lasts, then WaitOver once. None by default; the desktops install themselves.
class WaitListener {
  public:
    virtual ~WaitListener() = default;
    virtual void Waiting(const std::string& what, std::chrono::milliseconds elapsed) = 0;
    virtual void WaitOver() = 0;
};

// The line a window shows while a wait lasts: none in its first second, when the busy cursor says enough,
// then what is awaited and for how long so far.
std::optional<std::string> LigneDAttente(const std::string& what, std::chrono::milliseconds elapsed);

// The listener installed now, or none.
WaitListener* StoreWaitListener();

// Tells `desktop` of every wait of the store while it lives (ShowWaiting, then EndWaiting); the listener
// it replaced comes back afterwards.
class ShowStoreWaits : public WaitListener {
  public:
    explicit ShowStoreWaits(Desktop& desktop);
    ~ShowStoreWaits() override;
    ShowStoreWaits(const ShowStoreWaits&) = delete;
    ShowStoreWaits& operator=(const ShowStoreWaits&) = delete;

    void Waiting(const std::string& what, std::chrono::milliseconds elapsed) override;
    void WaitOver() override;

  private:
    Desktop& desktop_;
    WaitListener* previous_;
};

// One wait of the store, from its first failed attempt: next() pauses before the next attempt, a little
// longer each time (up to 50 ms, so that a lock let go is taken soon), and tells the listener what is
// awaited; it answers false, without pausing, once `limit` has passed since the wait began.
class Wait {
  public:
    explicit Wait(std::chrono::milliseconds limit);
    ~Wait();
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    bool next(const std::string& what);
    std::chrono::milliseconds elapsed() const;

  private:
    std::chrono::steady_clock::time_point start_;
    std::chrono::milliseconds limit_;
    std::chrono::microseconds pause_{500};
    bool told_ = false;
};

} // namespace pesavia
