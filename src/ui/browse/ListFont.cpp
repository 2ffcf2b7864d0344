/*
 * Picks a font family that holds both Japanese and Latin glyphs and measures row heights on mixed
 * text. hasJapanese is the one test, used both on the family a font actually resolves to and on
 * each candidate. japaneseFamily searches once per process. lineHeight keeps a per-process cache
 * keyed by QFont::key(), so fonts that differ in any attribute are measured separately.
 */
#include "ui/browse/ListFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QTextLayout>

#include <cmath>

namespace tavrel {

namespace {

// Both writing systems are required, so a family that has kana and kanji but no Latin is refused
// like a Latin-only one.
bool hasJapanese(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::Japanese) && systems.contains(QFontDatabase::Latin);
}

QString japaneseFamily()
{
    // The search runs once per process, and an empty result is kept as well, so a family installed
    // later is not seen.
    static const QString found = [] {
        for (const char16_t* family :
             {u"Noto Sans CJK JP", u"Noto Sans JP", u"Source Han Sans JP", u"Source Han Sans", u"IPAexGothic",
              u"IPAPGothic", u"TakaoPGothic", u"VL PGothic", u"Droid Sans Japanese", u"Noto Sans CJK SC"}) {
            const QString name = QString::fromUtf16(family);
            if (QFontDatabase::hasFamily(name) && hasJapanese(name))
                return name;
        }
        for (const QString& name : QFontDatabase::families(QFontDatabase::Japanese)) {
            if (hasJapanese(name) && !QFontDatabase::isFixedPitch(name))
                return name;
        }
        return QString();
    }();
    return found;
}

} // namespace

QFont ListFont::withJapanese(const QFont& base)
{
    // QFontInfo reports the family that was actually matched, which can differ from the family
    // asked for.
    if (hasJapanese(QFontInfo(base).family()))
        return base;
    const QString family = japaneseFamily();
    if (family.isEmpty())
        return base;
    QFont font = base;
    font.setFamilies({family});
    return font;
}

int ListFont::lineHeight(const QFont& font)
{
    // Asked for every row that is measured: each font is laid out once.
    static QHash<QString, int> heights;
    const QString key = font.key();
    if (const auto it = heights.constFind(key); it != heights.cend())
        return *it;
    QTextLayout layout(QStringLiteral("Ag09 あア漢字ｱ"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const double height = line.isValid() ? line.height() : 0;
    // The font metrics' height is the floor, so a layout that yields no valid line (height 0)
    // still gives a usable row height.
    const int result = qMax(int(std::ceil(height)), QFontMetrics(font).height());
    heights.insert(key, result);
    return result;
}

} // namespace tavrel
