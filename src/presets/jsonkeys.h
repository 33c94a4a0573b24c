#pragma once

// JSON parsers keep one of two equal keys of an object and drop the other
// without a word. This finds such a key in a text the parser accepted.

#include <QByteArrayView>
#include <QString>

namespace zel {

// An error naming the first key given twice in one object, with the
// 1-based character where its second use starts; empty when every key is
// unique. The text must be one the JSON parser accepted.
QString FirstDuplicateJsonKey(QByteArrayView json);

} // namespace zel
