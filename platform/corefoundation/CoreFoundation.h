#pragma once
// Everything of the CoreFoundation layer in one include.

#include "corefoundation/CFArray.h"
#include "corefoundation/CFBase.h"
#include "corefoundation/CFBoolean.h"
#include "corefoundation/CFDictionary.h"
#include "corefoundation/CFPreferences.h"
#include "corefoundation/CFString.h"
