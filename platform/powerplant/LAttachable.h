#pragma once
// The root of every object that the framework builds from a resource: it holds the
// attachments that can add to or replace what the object does for a message.

#include "platform/powerplant/PP_Types.h"

#include <vector>

class LAttachment;

class LAttachable {
public:
    LAttachable() = default;
    // Deletes the attachments it holds.
    virtual ~LAttachable();

    LAttachable(const LAttachable&) = delete;
    LAttachable& operator=(const LAttachable&) = delete;

    // The object owns the attachment from now on; an attachment of another host moves here.
    void AddAttachment(LAttachment* inAttachment);
    // The attachment leaves the object and is the caller's again.
    void RemoveAttachment(LAttachment* inAttachment);
    const std::vector<LAttachment*>& GetAttachments() const { return mAttachments; }

    // Runs every attachment for the message; false when one of them forbids the object's
    // own action. An attachment may remove or delete attachments while this runs.
    bool ExecuteAttachments(MessageT inMessage, void* ioParam);

private:
    std::vector<LAttachment*> mAttachments;
};
