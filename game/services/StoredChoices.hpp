#pragma once

// A player's choice of an item (1 … 12) kept in a stored setting, one type per kind of key:
// the scene that makes the choice stores it, the wedding reads it back. The stored values are
// those the host and earlier saved files hold; they must not change.

// The bride's and the groom's dress-up keys: the item's zero-based index (never stored reads
// as 0, item 1).
struct DressUpChoice {
    static constexpr int store(int item) { return item - 1; }
    static constexpr int item(int stored) { return stored + 1; }
};

// The cake's keys: the item number itself (0: none made).
struct CakeChoice {
    static constexpr int store(int item) { return item; }
    static constexpr int item(int stored) { return stored; }
};
