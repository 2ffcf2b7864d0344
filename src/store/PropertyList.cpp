/*
 * Joins the parts of the property-list store: reading loads a PlistDocument, checks the root's
 * element type and converts it with PlistValueReader, while writing serializes with PlistWriter
 * and hands the bytes to AtomicFile. Each write entry point narrows to the next, ending in
 * writePieces().
 */
#include "store/PropertyList.h"

#include "store/AtomicFile.h"
#include "store/PlistDocument.h"
#include "store/PlistValueReader.h"
#include "store/PlistWriter.h"

namespace tavrel {

namespace {

using Element = PlistDocument::Element;

bool setError(QString* error, const QString& message)
{
    // Returns false so a caller may end with "return setError(...)"; a null `error` simply drops
    // the message.
    if (error)
        *error = message;
    return false;
}

// The value of a loaded document, when its root has the wanted type.
std::optional<PlistValue> valueOf(const PlistDocument& document, QString* error, PropertyList::Root root)
{
    using Root = PropertyList::Root;
    const Element top = PlistDocument::elementOf(document.rootValue());
    // The root's element is checked before any value is built, so a file of the wrong kind is
    // refused without converting its contents.
    if (root == Root::Dictionary && top != Element::Dict) {
        setError(error, QStringLiteral("the root is not a dictionary"));
        return std::nullopt;
    }
    if (root == Root::Array && top != Element::Array) {
        setError(error, QStringLiteral("the root is not an array"));
        return std::nullopt;
    }
    PlistValueReader reader(document);
    std::optional<PlistValue> value = reader.read(document.rootValue(), 0);
    if (!value)
        setError(error, reader.error());
    return value;
}

} // namespace

std::optional<PlistValue> PropertyList::parse(QByteArrayView bytes, QString* error, Root root)
{
    PlistDocument document;
    // toByteArray() copies the view into an array the document owns.
    if (!document.load(bytes.toByteArray(), error))
        return std::nullopt;
    return valueOf(document, error, root);
}

std::optional<PlistValue> PropertyList::readFile(const QString& path, QString* error, Root root)
{
    PlistDocument document;
    if (!document.loadFile(path, error))
        return std::nullopt;
    QString message;
    // Only messages about the content get the path prefix, as in "/x/prefs.plist: the root is not
    // a dictionary"; a load failure's message is passed on as loadFile() wrote it.
    std::optional<PlistValue> value = valueOf(document, &message, root);
    if (!value)
        setError(error, path + u": " + message);
    return value;
}

std::optional<PlistDict> PropertyList::readDictionaryFile(const QString& path, QString* error)
{
    std::optional<PlistValue> value = readFile(path, error, Root::Dictionary);
    if (!value)
        return std::nullopt;
    return value->toDict();
}

QByteArray PropertyList::serialize(const PlistValue& value)
{
    PlistWriter writer;
    writer.value(value);
    return writer.finish();
}

bool PropertyList::writeFile(const QString& path, const PlistValue& value, QString* error)
{
    return writeBytes(path, serialize(value), error);
}

bool PropertyList::writeBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    // The whole buffer becomes the single piece of the atomic write.
    return writePieces(path, {QByteArrayView(bytes)}, error);
}

bool PropertyList::writePieces(const QString& path, std::initializer_list<QByteArrayView> pieces,
                               QString* error)
{
    return AtomicFile::write(path, pieces, error);
}

} // namespace tavrel
