/*
 * Turns a character reference name, the text between "&" and ";", into the text that the message
 * view's reader would show. Named references are found by binary search in kNamed. Numeric ones
 * are read as decimal, or as hexadecimal after "x" or "X"; values from 0x80 to 0x9F are taken from
 * kWindows1252; then fromCodePoint makes one or two UTF-16 units. An unknown reference gives a
 * null QString, so callers can tell it apart from a real result. names() lists the table for
 * tests.
 */
#include "HtmlEntities.h"

#include <algorithm>
#include <iterator>

namespace tavrel {

namespace {

// A reference name and the single UTF-16 unit it stands for.
struct NamedEntity
{
    QStringView name;
    // Each named value fits in one unit, so resolve can build a one-character string.
    char16_t code;
};

// Sorted by name (code unit order) for a binary search. "and" and "or" carry the values the
// text view's reader gives them, not the HTML 4 ones.
constexpr NamedEntity kNamed[] = {
    {u"AElig", 0x00c6},   {u"AMP", 0x0026},     {u"Aacute", 0x00c1},  {u"Acirc", 0x00c2},
    {u"Agrave", 0x00c0},  {u"Alpha", 0x0391},   {u"Aring", 0x00c5},   {u"Atilde", 0x00c3},
    {u"Auml", 0x00c4},    {u"Beta", 0x0392},    {u"Ccedil", 0x00c7},  {u"Chi", 0x03a7},
    {u"Dagger", 0x2021},  {u"Delta", 0x0394},   {u"ETH", 0x00d0},     {u"Eacute", 0x00c9},
    {u"Ecirc", 0x00ca},   {u"Egrave", 0x00c8},  {u"Epsilon", 0x0395}, {u"Eta", 0x0397},
    {u"Euml", 0x00cb},    {u"GT", 0x003e},      {u"Gamma", 0x0393},   {u"Iacute", 0x00cd},
    {u"Icirc", 0x00ce},   {u"Igrave", 0x00cc},  {u"Iota", 0x0399},    {u"Iuml", 0x00cf},
    {u"Kappa", 0x039a},   {u"LT", 0x003c},      {u"Lambda", 0x039b},  {u"Mu", 0x039c},
    {u"Ntilde", 0x00d1},  {u"Nu", 0x039d},      {u"OElig", 0x0152},   {u"Oacute", 0x00d3},
    {u"Ocirc", 0x00d4},   {u"Ograve", 0x00d2},  {u"Omega", 0x03a9},   {u"Omicron", 0x039f},
    {u"Oslash", 0x00d8},  {u"Otilde", 0x00d5},  {u"Ouml", 0x00d6},    {u"Phi", 0x03a6},
    {u"Pi", 0x03a0},      {u"Prime", 0x2033},   {u"Psi", 0x03a8},     {u"QUOT", 0x0022},
    {u"Rho", 0x03a1},     {u"Scaron", 0x0160},  {u"Sigma", 0x03a3},   {u"THORN", 0x00de},
    {u"Tau", 0x03a4},     {u"Theta", 0x0398},   {u"Uacute", 0x00da},  {u"Ucirc", 0x00db},
    {u"Ugrave", 0x00d9},  {u"Upsilon", 0x03a5}, {u"Uuml", 0x00dc},    {u"Xi", 0x039e},
    {u"Yacute", 0x00dd},  {u"Yuml", 0x0178},    {u"Zeta", 0x0396},    {u"aacute", 0x00e1},
    {u"acirc", 0x00e2},   {u"acute", 0x00b4},   {u"aelig", 0x00e6},   {u"agrave", 0x00e0},
    {u"alefsym", 0x2135}, {u"alpha", 0x03b1},   {u"amp", 0x0026},     {u"and", 0x22a5},
    {u"ang", 0x2220},     {u"apos", 0x0027},    {u"aring", 0x00e5},   {u"asymp", 0x2248},
    {u"atilde", 0x00e3},  {u"auml", 0x00e4},    {u"bdquo", 0x201e},   {u"beta", 0x03b2},
    {u"brvbar", 0x00a6},  {u"bull", 0x2022},    {u"cap", 0x2229},     {u"ccedil", 0x00e7},
    {u"cedil", 0x00b8},   {u"cent", 0x00a2},    {u"chi", 0x03c7},     {u"circ", 0x02c6},
    {u"clubs", 0x2663},   {u"cong", 0x2245},    {u"copy", 0x00a9},    {u"crarr", 0x21b5},
    {u"cup", 0x222a},     {u"curren", 0x00a4},  {u"dArr", 0x21d3},    {u"dagger", 0x2020},
    {u"darr", 0x2193},    {u"deg", 0x00b0},     {u"delta", 0x03b4},   {u"diams", 0x2666},
    {u"divide", 0x00f7},  {u"eacute", 0x00e9},  {u"ecirc", 0x00ea},   {u"egrave", 0x00e8},
    {u"empty", 0x2205},   {u"emsp", 0x2003},    {u"ensp", 0x2002},    {u"epsilon", 0x03b5},
    {u"equiv", 0x2261},   {u"eta", 0x03b7},     {u"eth", 0x00f0},     {u"euml", 0x00eb},
    {u"euro", 0x20ac},    {u"exist", 0x2203},   {u"fnof", 0x0192},    {u"forall", 0x2200},
    {u"frac12", 0x00bd},  {u"frac14", 0x00bc},  {u"frac34", 0x00be},  {u"frasl", 0x2044},
    {u"gamma", 0x03b3},   {u"ge", 0x2265},      {u"gt", 0x003e},      {u"hArr", 0x21d4},
    {u"harr", 0x2194},    {u"hearts", 0x2665},  {u"hellip", 0x2026},  {u"iacute", 0x00ed},
    {u"icirc", 0x00ee},   {u"iexcl", 0x00a1},   {u"igrave", 0x00ec},  {u"image", 0x2111},
    {u"infin", 0x221e},   {u"int", 0x222b},     {u"iota", 0x03b9},    {u"iquest", 0x00bf},
    {u"isin", 0x2208},    {u"iuml", 0x00ef},    {u"kappa", 0x03ba},   {u"lArr", 0x21d0},
    {u"lambda", 0x03bb},  {u"lang", 0x2329},    {u"laquo", 0x00ab},   {u"larr", 0x2190},
    {u"lceil", 0x2308},   {u"ldquo", 0x201c},   {u"le", 0x2264},      {u"lfloor", 0x230a},
    {u"lowast", 0x2217},  {u"loz", 0x25ca},     {u"lrm", 0x200e},     {u"lsaquo", 0x2039},
    {u"lsquo", 0x2018},   {u"lt", 0x003c},      {u"macr", 0x00af},    {u"mdash", 0x2014},
    {u"micro", 0x00b5},   {u"middot", 0x00b7},  {u"minus", 0x2212},   {u"mu", 0x03bc},
    {u"nabla", 0x2207},   {u"nbsp", 0x00a0},    {u"ndash", 0x2013},   {u"ne", 0x2260},
    {u"ni", 0x220b},      {u"not", 0x00ac},     {u"notin", 0x2209},   {u"nsub", 0x2284},
    {u"ntilde", 0x00f1},  {u"nu", 0x03bd},      {u"oacute", 0x00f3},  {u"ocirc", 0x00f4},
    {u"oelig", 0x0153},   {u"ograve", 0x00f2},  {u"oline", 0x203e},   {u"omega", 0x03c9},
    {u"omicron", 0x03bf}, {u"oplus", 0x2295},   {u"or", 0x22a6},      {u"ordf", 0x00aa},
    {u"ordm", 0x00ba},    {u"oslash", 0x00f8},  {u"otilde", 0x00f5},  {u"otimes", 0x2297},
    {u"ouml", 0x00f6},    {u"para", 0x00b6},    {u"part", 0x2202},    {u"percnt", 0x0025},
    {u"permil", 0x2030},  {u"perp", 0x22a5},    {u"phi", 0x03c6},     {u"pi", 0x03c0},
    {u"piv", 0x03d6},     {u"plusmn", 0x00b1},  {u"pound", 0x00a3},   {u"prime", 0x2032},
    {u"prod", 0x220f},    {u"prop", 0x221d},    {u"psi", 0x03c8},     {u"quot", 0x0022},
    {u"rArr", 0x21d2},    {u"radic", 0x221a},   {u"rang", 0x232a},    {u"raquo", 0x00bb},
    {u"rarr", 0x2192},    {u"rceil", 0x2309},   {u"rdquo", 0x201d},   {u"real", 0x211c},
    {u"reg", 0x00ae},     {u"rfloor", 0x230b},  {u"rho", 0x03c1},     {u"rlm", 0x200f},
    {u"rsaquo", 0x203a},  {u"rsquo", 0x2019},   {u"sbquo", 0x201a},   {u"scaron", 0x0161},
    {u"sdot", 0x22c5},    {u"sect", 0x00a7},    {u"shy", 0x00ad},     {u"sigma", 0x03c3},
    {u"sigmaf", 0x03c2},  {u"sim", 0x223c},     {u"spades", 0x2660},  {u"sub", 0x2282},
    {u"sube", 0x2286},    {u"sum", 0x2211},     {u"sup", 0x2283},     {u"sup1", 0x00b9},
    {u"sup2", 0x00b2},    {u"sup3", 0x00b3},    {u"supe", 0x2287},    {u"szlig", 0x00df},
    {u"tau", 0x03c4},     {u"there4", 0x2234},  {u"theta", 0x03b8},   {u"thetasym", 0x03d1},
    {u"thinsp", 0x2009},  {u"thorn", 0x00fe},   {u"tilde", 0x02dc},   {u"times", 0x00d7},
    {u"trade", 0x2122},   {u"uArr", 0x21d1},    {u"uacute", 0x00fa},  {u"uarr", 0x2191},
    {u"ucirc", 0x00fb},   {u"ugrave", 0x00f9},  {u"uml", 0x00a8},     {u"upsih", 0x03d2},
    {u"upsilon", 0x03c5}, {u"uuml", 0x00fc},    {u"weierp", 0x2118},  {u"xi", 0x03be},
    {u"yacute", 0x00fd},  {u"yen", 0x00a5},     {u"yuml", 0x00ff},    {u"zeta", 0x03b6},
    {u"zwj", 0x200d},     {u"zwnj", 0x200c},
};

// The reader takes numeric references 128 to 159 as Windows-1252; the five that code page
// leaves undefined stay themselves.
constexpr char16_t kWindows1252[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
};

// The one or two code units the reader makes of a code point, also out of range (where the
// units are the arithmetic surrogates, cut to 16 bits).
QString fromCodePoint(uint code)
{
    // Values below 0x10000 are a single unit as they are, including values in the surrogate range,
    // which pass through as lone units.
    if (code < 0x10000)
        return QString(QChar(char16_t(code)));
    // Adding 0xd7c0 (0xd800 minus 0x40) folds the subtraction of 0x10000 into the high unit. For
    // 0x10000: 0x40 + 0xd7c0 = 0xd800, and the low unit is 0 + 0xdc00 = 0xdc00.
    const char16_t high = char16_t((code >> 10) + 0xd7c0);
    const char16_t low = char16_t(code % 0x400 + 0xdc00);
    const QChar pair[2] = {QChar(high), QChar(low)};
    return QString(pair, 2);
}

} // namespace

QString HtmlEntities::resolve(QStringView name)
{
    // lower_bound needs kNamed kept in QStringView code-unit order; an entry placed out of order
    // makes lookups near it miss. The match is case-sensitive: "amp" and "AMP" are both entries,
    // while "Amp" is unknown.
    const auto found = std::lower_bound(std::begin(kNamed), std::end(kNamed), name,
                                        [](const NamedEntity& e, QStringView n) { return e.name < n; });
    if (found != std::end(kNamed) && found->name == name)
        return QString(QChar(found->code));
    // No name in the table begins with "#", so numeric references always reach this branch. A lone
    // "#" is not numeric.
    if (name.size() > 1 && name.front() == u'#') {
        QStringView digits = name.sliced(1);
        int base = 10;
        // For "#x" the digits become empty after the slice, toUInt fails, and the result is null.
        if (digits.front().toLower() == u'x') {
            digits = digits.sliced(1);
            base = 16;
        }
        bool ok = false;
        // toUInt fails, leaving ok false, on any non-digit in the view or on a value too large for
        // uint; the reference is then unknown.
        uint code = digits.toUInt(&ok, base);
        if (ok) {
            // For example, "#128" reads entry 0 of the table and "#159" reads entry 31; the values
            // 0 to 127 and from 160 up are used as they are.
            if (code >= 0x80 && code < 0xa0)
                code = kWindows1252[code - 0x80];
            return fromCodePoint(code);
        }
    }
    return {};
}

QList<QStringView> HtmlEntities::names()
{
    // The names come out in table order, which is the sorted order.
    QList<QStringView> names;
    for (const NamedEntity& entity : kNamed)
        names.append(entity.name);
    return names;
}

} // namespace tavrel
