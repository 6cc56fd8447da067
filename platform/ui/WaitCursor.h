#pragma once

namespace ui {

// Shows the wait cursor while it lives; nested guards keep it until the
// outermost one ends (the application's override cursor stack).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool active_ = false;
};

} // namespace ui
