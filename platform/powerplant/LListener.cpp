/*
 * A listener keeps a list of its broadcasters so that its destructor can leave each one.
 */
#include "platform/powerplant/LListener.h"

#include "platform/powerplant/LBroadcaster.h"

#include <algorithm>

LListener::~LListener() {
    // Each RemoveListener call must drop that entry, or the loop never ends.
    while (!mBroadcasters.empty())
        mBroadcasters.back()->RemoveListener(this);
}

bool LListener::HasBroadcaster(const LBroadcaster* inBroadcaster) const {
    return std::find(mBroadcasters.begin(), mBroadcasters.end(), inBroadcaster) !=
           mBroadcasters.end();
}
