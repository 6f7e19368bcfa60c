#pragma once
// The framework's exception: a code, either four characters ("nilP") or a system error
// code (resNotFound), and an optional text that says more.

#include "platform/powerplant/PP_Types.h"

#include <exception>
#include <string>

using ExceptionCode = SInt32;

// A missing object or pane.
constexpr ExceptionCode err_NilPointer = ExceptionCode(FourCC("nilP"));
// Data that is not as it must be (a resource of the wrong size).
constexpr ExceptionCode err_AssertFailed = ExceptionCode(FourCC("asrt"));
// An object stream names a class ID that nobody registered.
constexpr ExceptionCode err_ClassNotRegistered = ExceptionCode(FourCC("clas"));
// An object stream whose structure is broken (marks, lengths, data of a class).
constexpr ExceptionCode err_DamagedObjectStream = ExceptionCode(FourCC("dmgd"));

class LException : public std::exception {
public:
    explicit LException(ExceptionCode inErrorCode, std::string inMessage = {});

    ExceptionCode GetErrorCode() const { return mErrorCode; }
    // The message, or the code as its four characters or its number.
    const char* what() const noexcept override { return mWhat.c_str(); }

    [[noreturn]] static void Throw(ExceptionCode inErrorCode, std::string inMessage = {});

private:
    ExceptionCode mErrorCode;
    std::string mWhat;
};
