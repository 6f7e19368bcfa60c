#pragma once
// One open user-client connection to a driver.

#include "platform/iokit/IOMethodMessage.h"

class IOUserClient {
public:
    virtual ~IOUserClient() = default;
    // One method call; the reply is checked against the request by the caller.
    virtual IOMethodReply CallMethod(const IOMethodRequest& request) = 0;
};
