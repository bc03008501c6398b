#pragma once
// A windowless picture: at its natural size (top-left or centred), or
// stretched to the control, optionally keeping its proportions; with
// Transparent, the picture's bottom-left colour is left out.
#include <string>
#include <string_view>

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace platform::ui {

class Image : public Control {
public:
    Image(Host& host, Control* parent, std::string name);

    const Picture& GetPicture() const noexcept { return m_picture; }
    void SetPicture(Picture picture);
    // Loads a BMP or JPEG file; on failure the picture becomes empty.
    bool LoadFromFile(std::string_view path);
    // The same for a picture never shown larger than `cover`: a JPEG is
    // decoded scaled down as far as it still covers it
    // (Picture::LoadFromFile).
    bool LoadFromFile(std::string_view path, Size cover);
    void Clear() { SetPicture({}); }

    bool Stretch() const noexcept { return m_stretch; }
    void SetStretch(bool stretch);
    void SetProportional(bool proportional);
    void SetCenter(bool center);
    void SetTransparent(bool transparent);

    // Where the picture lands in the control.
    Rect PictureArea() const;

protected:
    void Paint(Canvas& canvas) override;

private:
    Picture m_picture;
    bool m_stretch = false;
    bool m_proportional = false;
    bool m_center = false;
    bool m_transparent = false;
};

}  // namespace platform::ui
