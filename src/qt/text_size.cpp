// What the form takes from the desktop: the text size the user chose, and its face.
#include "text_size.h"

#include "main_window.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <algorithm>
#include <memory>

#include <fontconfig/fontconfig.h>

namespace nelvane {

namespace {

bool listed(std::string_view desktops, std::string_view desktop) {
    while (!desktops.empty()) {
        const auto end = desktops.find(':');
        if (desktops.substr(0, end) == desktop)
            return true;
        desktops.remove_prefix(end == std::string_view::npos ? desktops.size() : end + 1);
    }
    return false;
}

double defaultPoints(std::string_view desktops) {
    if (listed(desktops, "GNOME"))
        return 11; // Cantarell 11, Ubuntu's Ubuntu 11
    if (listed(desktops, "X-Cinnamon"))
        return 9; // Cinnamon's own interface font, Sans 9
    return 10;    // Plasma's Noto Sans 10, and GTK's Sans 10 elsewhere
}

using Pattern = std::unique_ptr<FcPattern, decltype(&::FcPatternDestroy)>;

} // namespace

double desktopTextPercent(double points, std::string_view desktops) {
    if (!(points > 0)) // a font in pixels: no size the user chose in points
        return usualTextPercent;
    return std::clamp(points * 100 / defaultPoints(desktops), double{usualTextPercent},
                      double{largestTextPercent});
}

double desktopTextPercent() {
    const QByteArray desktops = qgetenv("XDG_CURRENT_DESKTOP");
    return desktopTextPercent(QApplication::font().pointSizeF(),
                              std::string_view(desktops.constData(), desktops.size()));
}

QString installedFace(const char* face) {
    QString name = QString::fromUtf8(face);
    // A family Qt has has styles. Neither hasFamily, whose fontconfig
    // substitution costs as much as the match below, nor the whole list.
    if (!QFontDatabase::styles(name).isEmpty())
        return name;
    // The pattern Qt's fontconfig database builds for a family it has not
    // got: the name, upright, in the user's language, with the desktop's
    // substitutions; its best match is the first family Qt would try.
    const Pattern pattern(::FcPatternCreate(), ::FcPatternDestroy);
    if (!pattern)
        return name;
    ::FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face));
    ::FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    ::FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    ::FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(::FcFontMatch(nullptr, pattern.get(), &result), ::FcPatternDestroy);
    FcChar8* family = nullptr;
    if (!match || ::FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return name; // Qt finds what it can
    return QString::fromUtf8(reinterpret_cast<const char*>(family));
}

} // namespace nelvane
