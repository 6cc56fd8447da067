#pragma once

namespace data {

// Marks code that only displays data (painting, item-model data()): display
// text handlers must not change datasets inside it. Values they want to store
// go to DataSet::deferFieldWrite() and are stored at the next post.
// UI thread only; nests.
class DisplayPass {
public:
    DisplayPass() { ++depth_; }
    ~DisplayPass() { --depth_; }
    DisplayPass(const DisplayPass &) = delete;
    DisplayPass &operator=(const DisplayPass &) = delete;
    static bool active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

} // namespace data
