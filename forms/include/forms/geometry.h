#ifndef FORMS_GEOMETRY_H
#define FORMS_GEOMETRY_H

#include <algorithm>

namespace forms {

// Points, sizes and rectangles in device-independent pixels of a window's
// client area.
struct Point
{
    int x = 0;
    int y = 0;
};

struct Size
{
    int width = 0;
    int height = 0;

    bool operator==(const Size &) const = default;
};

struct Rect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect &) const = default;

    int right() const { return x + width; } // one past the last column
    int bottom() const { return y + height; }
    Size size() const { return {width, height}; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    bool contains(Point point) const
    {
        return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
    }

    Rect intersected(const Rect &other) const
    {
        const int left = std::max(x, other.x);
        const int top = std::max(y, other.y);
        const int width = std::min(right(), other.right()) - left;
        const int height = std::min(bottom(), other.bottom()) - top;
        if (width <= 0 || height <= 0)
            return {};
        return {left, top, width, height};
    }

    // The smallest rectangle that holds both; an empty one adds nothing.
    Rect united(const Rect &other) const
    {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }
};

// A part of a picture in its own pixels, which may fall between them.
struct SourceRect
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Where the visible part of a picture stretched over target lies in a decode
// of the given size: only that part need be drawn, so that an enlarged
// picture costs no more than the window it shows through.
inline SourceRect sourceOf(Size decoded, const Rect &target, const Rect &visible)
{
    if (target.isEmpty())
        return {};
    const double scaleX = double(decoded.width) / target.width;
    const double scaleY = double(decoded.height) / target.height;
    return {(visible.x - target.x) * scaleX, (visible.y - target.y) * scaleY, visible.width * scaleX,
            visible.height * scaleY};
}

} // namespace forms

#endif
