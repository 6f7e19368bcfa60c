#pragma once
// The stream data of the pane classes and attachments, as their stream constructors read it.

#include "platform/powerplant/LPane.h"

#include <string_view>
#include <vector>

// A length byte and the bytes; throws std::length_error for more than 255 bytes.
void AppendPString(std::vector<UInt8>& ioBytes, std::string_view inText);
void AppendPaneInfo(std::vector<UInt8>& ioBytes, const SPaneInfo& inPaneInfo);

// LView, LPlaceHolder, LPageController.
std::vector<UInt8> ViewData(const SPaneInfo& inPaneInfo);
// LStaticText.
std::vector<UInt8> StaticTextData(const SPaneInfo& inPaneInfo, std::string_view inText);
// LPicture.
std::vector<UInt8> PictureData(const SPaneInfo& inPaneInfo, ResIDT inPictureID);
// LAttachment, LUndoer.
std::vector<UInt8> AttachmentData(MessageT inMessage, bool inExecuteHost);
