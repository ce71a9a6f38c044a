// An ADIF reader for the tests, written from the format and not from the program's writer, so
// that a fault in the writer does not hide behind the same fault here.
//
// A field is <NAME:LENGTH>value or <NAME:LENGTH:TYPE>value; the value is exactly LENGTH bytes.
// Anything outside a field (blanks, line ends, the header's text) is skipped. <EOH> ends the
// header, <EOR> a record. Names are compared in capitals.
#pragma once

#include <cctype>
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumivex::testing {

// The fields of a header or a record, by name, in the order read.
using AdifFields = std::vector<std::pair<std::string, std::string>>;

struct AdifFile {
    std::string headerText;  // what stands before the first field
    AdifFields header;
    std::vector<AdifFields> records;
};

inline std::string AdifUpper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// Reads a whole file; throws std::runtime_error where it does not follow the format (a length
// that is no number or runs past the end, a record before <EOH>, fields after the last <EOR>).
inline AdifFile ReadAdif(std::string_view text) {
    AdifFile file;
    const std::size_t firstTag = text.find('<');
    file.headerText = std::string(text.substr(0, firstTag));
    bool inHeader = firstTag != 0;  // a file that starts with a field has no header
    AdifFields fields;
    std::size_t at = firstTag;
    while (at != std::string_view::npos && at < text.size()) {
        const std::size_t close = text.find('>', at);
        if (close == std::string_view::npos) {
            throw std::runtime_error("unclosed tag at byte " + std::to_string(at));
        }
        const std::string tag(text.substr(at + 1, close - at - 1));
        const std::size_t colon = tag.find(':');
        const std::string name = AdifUpper(tag.substr(0, colon));
        std::size_t next = close + 1;
        if (colon == std::string::npos) {
            if (name == "EOH") {
                if (!inHeader) {
                    throw std::runtime_error("<EOH> without a header");
                }
                file.header = std::move(fields);
                inHeader = false;
            } else if (name == "EOR") {
                if (inHeader) {
                    throw std::runtime_error("<EOR> in the header");
                }
                file.records.push_back(std::move(fields));
            } else {
                throw std::runtime_error("tag without a length: <" + tag + ">");
            }
            fields = {};
        } else {
            const std::string length = tag.substr(colon + 1, tag.find(':', colon + 1) - colon - 1);
            if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos) {
                throw std::runtime_error("length that is no number: <" + tag + ">");
            }
            const std::size_t bytes = std::stoul(length);
            if (next + bytes > text.size()) {
                throw std::runtime_error("value runs past the end: <" + tag + ">");
            }
            fields.emplace_back(name, std::string(text.substr(next, bytes)));
            next += bytes;
        }
        at = text.find('<', next);
    }
    if (!fields.empty()) {
        throw std::runtime_error("fields after the last record");
    }
    return file;
}

// The value of a field, or nothing when the record lacks it.
inline std::optional<std::string> AdifValue(const AdifFields& fields, std::string_view name) {
    for (const auto& [fieldName, value] : fields) {
        if (fieldName == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace lumivex::testing
