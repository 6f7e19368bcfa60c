/*
 * Stores an attachment's message and host flag, runs ExecuteSelf only for a matching message, and
 * leaves its host when destroyed.
 */
#include "platform/powerplant/LAttachment.h"

#include "platform/powerplant/LStream.h"

LAttachment::LAttachment(MessageT inMessage, bool inExecuteHost)
    : mMessage(inMessage), mExecuteHost(inExecuteHost) {}

LAttachment::LAttachment(LStream* inStream) : mMessage(msg_AnyMessage), mExecuteHost(true) {
    *inStream >> mMessage >> mExecuteHost;
}

LAttachment::~LAttachment() {
    if (mOwnerHost != nullptr) mOwnerHost->RemoveAttachment(this);
}

bool LAttachment::Execute(MessageT inMessage, void* ioParam) {
    // Any other message leaves the host's action allowed.
    if (mMessage != msg_AnyMessage && mMessage != inMessage) return true;
    ExecuteSelf(inMessage, ioParam);
    return mExecuteHost;
}
