#include "WindowLayout.h"

#include <QtEndian>

namespace {

// The markers and limits of the layout bytes. Our windows have four tool bars at most; the
// limits leave room for a layout of a later version with more.
constexpr qint32 VERSION_MARKER = 0xff;
constexpr quint8 DOCK_MARKER = 0xfd;
constexpr quint8 TOOL_BAR_MARKER = 0xfc;
constexpr qint32 TOOL_BAR_AREAS = 4;
constexpr qint32 MAX_LINES = 16;
constexpr qint32 MAX_BARS_PER_LINE = 16;
constexpr qint32 MAX_NAME_BYTES = 512;
constexpr int CENTRAL_AND_CORNERS = 8 + 4 * 4; // the central widget's size, the four corners
constexpr int BAR_FIELDS = 1 + 4 + 4;          // shown, position, size
// A floating tool bar lies on some screen and is the size of a tool bar; far outside, the
// toolkit sizes a window buffer of gigabytes for it.
constexpr int MAX_FLOATING_OFFSET = 16384;
constexpr int MAX_FLOATING_SIZE = 4096;

// Big-endian fields, never past the end.
class Fields {
public:
    explicit Fields(const QByteArray& bytes)
        : bytes_(bytes)
    {
    }
    bool byte(quint8* v)
    {
        if (left() < 1)
            return false;
        *v = quint8(bytes_.at(pos_++));
        return true;
    }
    bool int32(qint32* v)
    {
        if (left() < 4)
            return false;
        *v = qFromBigEndian<qint32>(bytes_.constData() + pos_);
        pos_ += 4;
        return true;
    }
    bool skip(qint32 n)
    {
        if (n < 0 || left() < n)
            return false;
        pos_ += n;
        return true;
    }
    bool uint32(quint32* v)
    {
        qint32 i = 0;
        if (!int32(&i))
            return false;
        *v = quint32(i);
        return true;
    }
    int left() const { return bytes_.size() - pos_; }

private:
    const QByteArray& bytes_;
    int pos_ = 0;
};

// The rectangle of a floating tool bar, packed by the toolkit into two words: bit 0 of the
// first says floating, then 16 bits of x and 15 of the width; the second holds y and the
// height, 16 bits each. The coordinates are stored with 0x7fff added.
bool floatingRectPlausible(quint32 geom0, quint32 geom1)
{
    if ((geom0 & 1u) == 0)
        return true;
    const int x = int((geom0 >> 1) & 0xffffu) - 0x7fff;
    const int width = int((geom0 >> 17) & 0xffffu);
    const int y = int(geom1 & 0xffffu) - 0x7fff;
    const int height = int((geom1 >> 16) & 0xffffu);
    return qAbs(x) <= MAX_FLOATING_OFFSET && qAbs(y) <= MAX_FLOATING_OFFSET && width <= MAX_FLOATING_SIZE
        && height <= MAX_FLOATING_SIZE;
}

} // namespace

bool windowStateReadable(const QByteArray& state)
{
    Fields f(state);
    qint32 marker = 0;
    qint32 version = 0;
    quint8 dockMarker = 0;
    qint32 dockAreas = 0;
    if (!f.int32(&marker) || marker != VERSION_MARKER || !f.int32(&version) || version != 0)
        return false;
    if (!f.byte(&dockMarker) || dockMarker != DOCK_MARKER || !f.int32(&dockAreas) || dockAreas != 0)
        return false;
    quint8 barMarker = 0;
    qint32 lines = 0;
    if (!f.skip(CENTRAL_AND_CORNERS) || !f.byte(&barMarker) || barMarker != TOOL_BAR_MARKER || !f.int32(&lines)
        || lines < 0 || lines > MAX_LINES)
        return false;
    for (qint32 line = 0; line < lines; ++line) {
        qint32 area = 0;
        qint32 bars = 0;
        if (!f.int32(&area) || area < 0 || area >= TOOL_BAR_AREAS || !f.int32(&bars) || bars < 0
            || bars > MAX_BARS_PER_LINE)
            return false;
        for (qint32 bar = 0; bar < bars; ++bar) {
            qint32 nameBytes = 0; // UTF-16, or -1 for no name
            if (!f.int32(&nameBytes) || nameBytes < -1 || nameBytes > MAX_NAME_BYTES
                || (nameBytes > 0 && nameBytes % 2 != 0))
                return false;
            quint32 geom0 = 0;
            quint32 geom1 = 0;
            if (!f.skip(qMax(nameBytes, 0) + BAR_FIELDS) || !f.uint32(&geom0) || !f.uint32(&geom1)
                || !floatingRectPlausible(geom0, geom1))
                return false;
        }
    }
    return f.left() == 0;
}

namespace {

// The geometry bytes of a window (the toolkit's versions 1 to 3): magic, major and minor
// version, the frame and the normal rectangle, screen, maximised and full-screen flags, from
// version 2 the screen width, from version 3 the window's own rectangle.
constexpr quint32 GEOMETRY_MAGIC = 0x1D9D0CB;
constexpr int GEOMETRY_V1_SIZE = 4 + 2 + 2 + 16 + 16 + 4 + 1 + 1;
constexpr qint64 MAX_COORDINATE = 1 << 20;
constexpr qint64 MAX_EXTENT = 1 << 16;

quint16 uint16At(const QByteArray& bytes, int at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// left, top, right and bottom within reach of every screen, and a size a window can have,
// so that no width or height the toolkit works out overflows. The frame rectangle only places
// the window; a maximised window's frame may be wider than the window itself (the toolkit
// saves one 66340 wide for a window 65536 tall), so it is held to the coordinates alone.
bool rectPlausible(const QByteArray& bytes, int at, qint64 maxExtent = MAX_EXTENT)
{
    qint64 v[4];
    for (int k = 0; k < 4; ++k) {
        v[k] = qFromBigEndian<qint32>(bytes.constData() + at + 4 * k);
        if (qAbs(v[k]) > MAX_COORDINATE)
            return false;
    }
    const qint64 width = v[2] - v[0] + 1;
    const qint64 height = v[3] - v[1] + 1;
    return width >= 0 && width <= maxExtent && height >= 0 && height <= maxExtent;
}

} // namespace

bool windowGeometryReadable(const QByteArray& geometry)
{
    if (geometry.size() < GEOMETRY_V1_SIZE || qFromBigEndian<quint32>(geometry.constData()) != GEOMETRY_MAGIC)
        return false;
    const quint16 major = uint16At(geometry, 4);
    if (major < 1 || major > 3)
        return false;
    const int size = GEOMETRY_V1_SIZE + (major >= 2 ? 4 : 0) + (major >= 3 ? 16 : 0);
    if (geometry.size() != size)
        return false;
    return rectPlausible(geometry, 8, 2 * MAX_COORDINATE + 1) && rectPlausible(geometry, 24)
        && (major < 3 || rectPlausible(geometry, 50));
}
