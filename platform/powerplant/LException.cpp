#include "platform/powerplant/LException.h"

namespace {

// A code made of four printable characters is shown as them, any other as its number.
std::string CodeText(ExceptionCode inErrorCode) {
    std::string text = FourCCToString(FourCharCode(inErrorCode));
    for (char c : text) {
        if (c < 0x20 || c > 0x7E) return std::to_string(inErrorCode);
    }
    return text;
}

} // namespace

LException::LException(ExceptionCode inErrorCode, std::string inMessage)
    : mErrorCode(inErrorCode), mWhat(std::move(inMessage)) {
    if (mWhat.empty()) mWhat = CodeText(inErrorCode);
}

void LException::Throw(ExceptionCode inErrorCode, std::string inMessage) {
    throw LException(inErrorCode, std::move(inMessage));
}
