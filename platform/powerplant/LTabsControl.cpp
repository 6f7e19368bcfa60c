/*
 * Builds a tab control and reads its tab titles.
 */
#include "platform/powerplant/LTabsControl.h"

#include "platform/powerplant/LException.h"
#include "platform/powerplant/LStream.h"

LTabsControl::LTabsControl(LStream* inStream) : LControlView(inStream) {
    SInt16 count = 0;
    *inStream >> count;
    // A negative count throws err_DamagedObjectStream; a title past the stream's end throws eofErr
    // from ReadPString.
    if (count < 0) LException::Throw(err_DamagedObjectStream, "negative number of tabs");
    for (SInt16 i = 0; i < count; ++i) {
        Str255 title;
        inStream->ReadPString(title);
        mTabTitles.emplace_back(PascalStringView(title));
    }
}
