#pragma once
// Everything of the CoreFoundation layer in one include.

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFBoolean.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFPreferences.h"
#include "platform/corefoundation/CFString.h"
