#pragma once
#include "controls/picture.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pesavia {

// Decodes JPEG bytes with libjpeg; nothing on any decoding error.
std::optional<Image> DecodeJpeg(std::string_view bytes);

// The picture of a JPEG file; nothing when the path is empty or the file cannot be read or decoded.
std::shared_ptr<const Image> LitImageJpeg(const std::string& path);

// Loads folder + separator (when missing) + fileName into the picture. False, without a message and with
// the picture unchanged, when the name is empty or anything fails.
bool ChargeImageJpeg(Picture& picture, const std::string& folder, const std::string& fileName);

} // namespace pesavia
