/*
 * Keeps the attachments an object owns and runs them for a message. The host and each attachment
 * point at each other through mAttachments and mOwnerHost, and AddAttachment, RemoveAttachment and
 * the destructor keep both sides in step.
 */
#include "platform/powerplant/LAttachable.h"

#include "platform/powerplant/LAttachment.h"

#include <algorithm>

LAttachable::~LAttachable() {
    // The list is moved out and each owner pointer is cleared before the delete, so LAttachment's
    // destructor does not call back into RemoveAttachment on this host while it is being
    // destroyed.
    std::vector<LAttachment*> attachments = std::move(mAttachments);
    for (LAttachment* attachment : attachments) {
        attachment->mOwnerHost = nullptr;
        delete attachment;
    }
}

void LAttachable::AddAttachment(LAttachment* inAttachment) {
    if (inAttachment == nullptr || inAttachment->mOwnerHost == this) return;
    if (inAttachment->mOwnerHost != nullptr) {
        inAttachment->mOwnerHost->RemoveAttachment(inAttachment);
    }
    mAttachments.push_back(inAttachment);
    inAttachment->mOwnerHost = this;
}

void LAttachable::RemoveAttachment(LAttachment* inAttachment) {
    auto found = std::find(mAttachments.begin(), mAttachments.end(), inAttachment);
    if (found == mAttachments.end()) return;
    mAttachments.erase(found);
    inAttachment->mOwnerHost = nullptr;
}

bool LAttachable::ExecuteAttachments(MessageT inMessage, void* ioParam) {
    bool executeHost = true;
    const std::vector<LAttachment*> snapshot = mAttachments;
    for (LAttachment* attachment : snapshot) {
        // One that an earlier attachment removed or deleted is passed over.
        if (std::find(mAttachments.begin(), mAttachments.end(), attachment) == mAttachments.end()) {
            continue;
        }
        // A false from one attachment does not stop the later ones from running; it only makes the
        // result false.
        if (!attachment->Execute(inMessage, ioParam)) executeHost = false;
    }
    return executeHost;
}
