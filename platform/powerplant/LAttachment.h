#pragma once
// Behaviour attached to an LAttachable: runs for one message (or every message) before the
// host's own action, and decides whether that action runs too.

#include "platform/powerplant/LAttachable.h"

class LStream;

class LAttachment : public virtual LAttachable {
public:
    explicit LAttachment(MessageT inMessage = msg_AnyMessage, bool inExecuteHost = true);
    // Reads the message (SInt32) and whether the host's action runs (one byte).
    explicit LAttachment(LStream* inStream);
    // Leaves its host.
    ~LAttachment() override;

    // ExecuteSelf when the message is this attachment's; whether the host's action may run.
    bool Execute(MessageT inMessage, void* ioParam);

    MessageT GetMessage() const { return mMessage; }
    bool GetExecuteHost() const { return mExecuteHost; }

protected:
    virtual void ExecuteSelf(MessageT /*inMessage*/, void* /*ioParam*/) {}

private:
    friend class LAttachable;

    MessageT mMessage;
    bool mExecuteHost;
    LAttachable* mOwnerHost = nullptr;
};
