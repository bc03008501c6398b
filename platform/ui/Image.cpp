/*
 * Image is a windowless control that holds one Picture and four display flags; each setter stores
 * its value and invalidates, so the host repaints with the new state. Paint asks PictureArea where
 * the picture lands and draws it there, passing the picture's corner colour as the colour to leave
 * out when Transparent is set.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Canvas.h"

namespace platform::ui {

Image::Image(Host& host, Control* parent, std::string name)
    : Control(host, parent, std::move(name)) {}

void Image::SetPicture(Picture picture) {
    m_picture = std::move(picture);
    Invalidate();
}

bool Image::LoadFromFile(std::string_view path) {
    return LoadFromFile(path, Size{});
}

bool Image::LoadFromFile(std::string_view path, Size cover) {
    auto picture = Picture::LoadFromFile(path, cover);
    // A failed load still replaces the picture, with an empty one, so the control then shows
    // nothing and the call returns false.
    SetPicture(picture ? std::move(*picture) : Picture());
    return !m_picture.Empty();
}

void Image::SetStretch(bool stretch) {
    m_stretch = stretch;
    Invalidate();
}

void Image::SetProportional(bool proportional) {
    m_proportional = proportional;
    Invalidate();
}

void Image::SetCenter(bool center) {
    m_center = center;
    Invalidate();
}

void Image::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Invalidate();
}

Rect Image::PictureArea() const {
    const Size picture = m_picture.GetSize();
    const Rect client = ClientRect();
    // An empty picture yields an empty area, which also keeps the divisions below from dividing by
    // zero.
    if (picture.width <= 0 || picture.height <= 0) return {};
    Size size = picture;
    if (m_stretch) {
        size = client.GetSize();
        if (m_proportional) {
            // The largest size with the picture's proportions that fits.
            const long long byWidth = 1LL * client.width * picture.height;
            const long long byHeight = 1LL * client.height * picture.width;
            // The 64-bit cross products compare aspect ratios: client 200x100 with picture 400x100
            // gives 20000 against 40000, so the width limits and the height becomes 20000 / 400 =
            // 50, giving 200x50.
            if (byWidth <= byHeight) {
                size = {client.width, static_cast<int>(byWidth / picture.width)};
            } else {
                size = {static_cast<int>(byHeight / picture.height), client.height};
            }
        }
    }
    // Without Center the picture sits at the top-left, whether at natural size or stretched.
    const Point at = m_center ? CentreIn(client, size) : Point{0, 0};
    return {at.x, at.y, size.width, size.height};
}

void Image::Paint(Canvas& canvas) {
    if (m_picture.Empty()) return;
    std::optional<TColor> transparent;
    if (m_transparent) transparent = m_picture.CornerColor();
    canvas.DrawPicture(m_picture, PictureArea(), transparent);
}

}  // namespace platform::ui
