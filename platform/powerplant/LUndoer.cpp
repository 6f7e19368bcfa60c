/*
 * Builds an undoer from a stream; it reads only LAttachment data.
 */
#include "platform/powerplant/LUndoer.h"

LUndoer::LUndoer(LStream* inStream) : LAttachment(inStream) {}
