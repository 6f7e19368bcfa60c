/*
 * Numbers each outermost operation. Nesting only deepens the count, and the number rises when
 * depth leaves zero.
 */
#include "platform/corefoundation/CFPreferencesOperation.h"

namespace {
unsigned sDepth = 0;
unsigned long sLast = 0;
} // namespace

CFPreferencesOperation::CFPreferencesOperation() {
    if (sDepth++ == 0) ++sLast;
}

CFPreferencesOperation::~CFPreferencesOperation() {
    --sDepth;
}

unsigned long CFPreferencesOperation::Current() {
    return sDepth > 0 ? sLast : 0;
}
