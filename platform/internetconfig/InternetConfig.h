#pragma once
// Internet Config: opening URLs with the application the user chose for their scheme. Here the
// opener is xdg-open, or the program that KOLVEX_URL_OPENER names (tests use it to record the
// URL). It is started with the URL as its one argument, never through a shell, its input and
// output on /dev/null; it is not waited for, and is reaped when it ends.

#include "platform/carbon/CarbonTypes.h"

struct ICInstanceRecord;
using ICInstance = ICInstanceRecord*;

enum : OSStatus {
    icInternalErr = -669, // the opener could not be started
    icNoURLErr = -673,    // no URL in the text and selection given
};

// Opens an instance for the application with the creator code signature (any code, "????"
// included). noErr and *inst set; paramErr for a null inst.
OSStatus ICStart(ICInstance* inst, OSType signature);
// Closes the instance; paramErr for a null or unknown one.
OSStatus ICStop(ICInstance inst);

// Finds the URL in the bytes data[*selStart, *selEnd) of the text data of length len and starts
// the opener with it. The selection is trimmed of blanks and of enclosing "<" ">" or "<URL:" ">";
// an empty selection takes the run of non-blank bytes around it. A URL is a scheme (a letter,
// then letters, digits, "+", "-", "."), ":" and at least one more byte, without control
// characters; blanks inside it stay part of it ("file:///Applications/My App/index.htm"). A text
// without a scheme takes hint (length-prefixed, may be empty) as its scheme. The opener gets the
// URL with its blanks and non-ASCII bytes percent-encoded ("My%20App").
// On success *selStart and *selEnd give the URL's place in data. noErr once the opener has been
// started; paramErr for a null or unknown instance, a null argument or a selection outside the
// text; icNoURLErr when there is no URL; fnfErr when the opener program is not found;
// icInternalErr when it cannot be started.
OSStatus ICLaunchURL(ICInstance inst, ConstStr255Param hint, const void* data, long len,
                     long* selStart, long* selEnd);
