#include "game/activities/bride-dress-up/DressUpFixture.hpp"

namespace gametest {

void DressUpTest::choose(int category, int item) {
    showItem(category, item);
    device.tap(thumbnail(category, item));
}

}  // namespace gametest
