/*
 * Finds a key repeated within one JSON object by scanning the text once, keeping a stack of open
 * objects and arrays, each object with the keys it has seen. String literals are skipped whole, so
 * brackets and commas inside them never touch the stack.
 */
#include "presets/jsonkeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <vector>

namespace zel {

namespace {

struct Level
{
    bool object = false;
    bool expectKey = false; // the next string of an object is a key
    QSet<QString> keys;
};

// The text of a JSON string literal (quotes included), escapes resolved.
QString StringValue(QByteArrayView literal)
{
    // Bracketing the literal makes it a one-element array for the library's parser, which resolves
    // escapes such as \n, so two spellings of one key compare equal.
    const QByteArray wrapped = '[' + literal.toByteArray() + ']';
    return QJsonDocument::fromJson(wrapped).array().at(0).toString();
}

} // namespace

QString FirstDuplicateJsonKey(QByteArrayView json)
{
    std::vector<Level> open;
    for (qsizetype i = 0; i < json.size(); ++i) {
        switch (json[i]) {
        case '{':
            open.push_back({true, true, {}});
            break;
        case '[':
            open.push_back({false, false, {}});
            break;
        case '}':
        case ']':
            if (!open.empty())
                open.pop_back();
            break;
        case ',':
            if (!open.empty() && open.back().object)
                open.back().expectKey = true;
            break;
        case '"': {
            const qsizetype start = i++;
            // A backslash skips the character after it, so an escaped quote never ends the
            // literal; i stops on the closing quote.
            while (i < json.size() && json[i] != '"')
                i += json[i] == '\\' ? 2 : 1;
            if (i >= json.size())
                return {};
            // Strings in arrays and object values pass here; expectKey turning false after a key
            // keeps that key's value from counting as one.
            if (open.empty() || !open.back().object || !open.back().expectKey)
                break;
            Level &level = open.back();
            level.expectKey = false;
            const QString key = StringValue(json.sliced(start, i - start + 1));
            if (level.keys.contains(key))
                return QStringLiteral("JSON: the key \"%1\" is given twice in one object (at character %2)")
                    .arg(key)
                    .arg(start + 1);
            level.keys.insert(key);
            break;
        }
        default:
            break;
        }
    }
    return {};
}

} // namespace zel
