#pragma once
#include "base/image.h"
#include "control.h"

#include <memory>

namespace pesavia {

// A picture shown in a window.
class Picture : public Control {
  public:
    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image) {
        image_ = std::move(image);
        changed();
    }

  private:
    std::shared_ptr<const Image> image_;
};

} // namespace pesavia
