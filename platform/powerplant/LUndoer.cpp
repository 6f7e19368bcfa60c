#include "powerplant/LUndoer.h"

LUndoer::LUndoer(LStream* inStream) : LAttachment(inStream) {}
