#include "platform/Encoding.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace lumivex {

QString ToQt(std::string_view bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string FromQt(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    // Encoded one character at a time so that one that has no byte can be told apart from a
    // real SUB character in the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QByteArray encoded = encoder(QStringView(text).mid(i, length));
        if (encoder.hasError() || encoded.size() != 1) {
            encoder.resetState();
            result += '?';
        } else {
            result += encoded[0];
        }
        i += length - 1;
    }
    return result;
}

}  // namespace lumivex
