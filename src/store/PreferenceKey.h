#pragma once

// One preference: its key, its default and the form in which the file stores it, checked at
// compile time against the value type it is read as. The keys themselves are declared in
// PreferenceKeys.h.

#include <QString>
#include <QStringView>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <string_view>
#include <type_traits>

namespace tavrel {

struct RgbaColor
{
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend bool operator==(const RgbaColor&, const RgbaColor&) = default;
};

inline constexpr RgbaColor whiteColor{1, 1, 1, 1};
inline constexpr RgbaColor blackColor{0, 0, 0, 1};

enum class TitleOrder
{
    Bangou, // by number, stored as "Bangou"
    Tree,   // as a comment tree, stored as "Tree"
};

// How a value is stored in the preferences file.
enum class StoredForm
{
    Text,          // a string (a TitleOrder as its name; anything but "Tree" reads as Bangou)
    Flag,          // a boolean
    YesNo,         // a flag as the string "YES" or "NO"
    Integer,       // an integer, clamped to 32 bits when read
    Real,          // a floating-point number
    FixedText,     // a number as a "%f" string, "14.000000"
    Components,    // a colour as four reals under key + "Red", "Green", "Blue" and "Alpha";
                   // each missing component takes the default's
    AllComponents, // the same, but the default unless all four are stored
    List,          // an array
    Dictionary,    // a dictionary
};

// The default of a text preference: a literal, or the UI text of a key (looked up when read,
// so it follows the language).
struct TextDefault
{
    constexpr TextDefault(const char16_t* literal)
        : text(literal)
    {}
    constexpr TextDefault(std::u16string_view literal, bool isUiTextKey)
        : text(literal)
        , uiTextKey(isUiTextKey)
    {}

    std::u16string_view text;
    bool uiTextKey = false;
};

constexpr TextDefault uiTextOf(std::u16string_view key)
{
    return TextDefault(key, true);
}

// The default of a list or dictionary preference: empty.
struct EmptyDefault
{};

namespace preference_detail {

template<typename T>
struct Traits;

template<>
struct Traits<bool>
{
    using Default = bool;
    static constexpr bool fits(StoredForm f) { return f == StoredForm::Flag || f == StoredForm::YesNo; }
};
template<>
struct Traits<int>
{
    using Default = int;
    static constexpr bool fits(StoredForm f) { return f == StoredForm::Integer; }
};
template<>
struct Traits<double>
{
    using Default = double;
    static constexpr bool fits(StoredForm f) { return f == StoredForm::Real || f == StoredForm::FixedText; }
};
template<>
struct Traits<std::optional<double>>
{
    using Default = std::nullopt_t;
    static constexpr bool fits(StoredForm f) { return f == StoredForm::Real || f == StoredForm::FixedText; }
};
template<>
struct Traits<QString>
{
    using Default = TextDefault;
    static constexpr bool fits(StoredForm f) { return f == StoredForm::Text; }
};
template<>
struct Traits<std::optional<QString>>
{
    using Default = std::nullopt_t;
    static constexpr bool fits(StoredForm f) { return f == StoredForm::Text; }
};
template<>
struct Traits<RgbaColor>
{
    using Default = RgbaColor;
    static constexpr bool fits(StoredForm f)
    {
        return f == StoredForm::Components || f == StoredForm::AllComponents;
    }
};
template<>
struct Traits<TitleOrder>
{
    using Default = TitleOrder;
    static constexpr bool fits(StoredForm f) { return f == StoredForm::Text; }
};
template<>
struct Traits<QVariantList>
{
    using Default = EmptyDefault;
    static constexpr bool fits(StoredForm f) { return f == StoredForm::List; }
};
template<>
struct Traits<QVariantMap>
{
    using Default = EmptyDefault;
    static constexpr bool fits(StoredForm f) { return f == StoredForm::Dictionary; }
};

// Reached only in constant evaluation, where it stops the compilation.
inline void storedFormDoesNotFitTheValueType() {}

QString defaultText(const TextDefault& fallback);

} // namespace preference_detail

template<typename T>
class PreferenceKey
{
public:
    using Value = T;
    using Default = typename preference_detail::Traits<T>::Default;

    consteval PreferenceKey(std::u16string_view key, Default fallback, StoredForm form)
        : m_key(key)
        , m_fallback(fallback)
        , m_form(form)
    {
        if (!preference_detail::Traits<T>::fits(form))
            preference_detail::storedFormDoesNotFitTheValueType();
    }

    // The key in the file; for a colour, the stem of its four keys.
    QStringView key() const { return QStringView(m_key.data(), qsizetype(m_key.size())); }
    StoredForm form() const { return m_form; }
    const Default& fallback() const { return m_fallback; }

    // The value read when nothing (or nothing readable) is stored.
    T defaultValue() const
    {
        if constexpr (std::is_same_v<T, QString>)
            return preference_detail::defaultText(m_fallback);
        else if constexpr (std::is_same_v<Default, EmptyDefault>)
            return T();
        else
            return T(m_fallback);
    }

private:
    std::u16string_view m_key;
    Default m_fallback;
    StoredForm m_form;
};

} // namespace tavrel
