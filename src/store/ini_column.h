#pragma once
#include "text_encoding.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pesavia {

class IniSection;

// Values decoded from Windows-1252 for the views a column answers, one after the other in large blocks that
// never move: a register has one such value or more for every aircraft.
class DecodedValues {
  public:
    // `bytes` in UTF-8, kept as long as this.
    std::string_view decode(std::string_view bytes);

  private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0, room_ = 0; // in the last block
};

// The values of a list of keys in one section, read the way a register is loaded: the keys of its index
// section, in order, one field section after the other.
//
// The program writes every field section in the order of the index, so each key is first tried at its
// place: the i-th key line of the section. While every key asked for so far was asked in order, from the
// first, and was the key line at its place, the key line at the next place is the first occurrence of its
// name, since the keys are distinct. While the section is untouched (IniSection::untouched) that line is read
// straight from its text, where the previous one ended, without cutting the section into lines. The first
// key asked out of order, or not at its place, ends this: that key and every later one are looked up in the
// section.
class IniColumn {
  public:
    // `keys` are distinct names as IniFile::keys() gives them, in UTF-8, and outlive the column; `section`
    // (nothing when absent) is in `encoding`. Values are views into the section's text or into `decoded`.
    IniColumn(const IniSection* section, Encoding encoding, const std::vector<std::string>& keys,
              std::string_view fallback, DecodedValues& decoded);

    // The values of keys[first], keys[first + 1], ... into `out`, `fallback` for those absent: quickest when
    // asked for in the order of the keys, from the first, as a reader filling records one after the other.
    void read(size_t first, std::span<std::string_view> out);

  private:
    std::string_view value(size_t i);
    // keys[i] in the file's encoding.
    std::string_view fileKey(size_t i);
    // A value in the file's encoding, in UTF-8.
    std::string_view utf8(std::string_view value);

    const IniSection* section_;
    Encoding encoding_;
    const std::vector<std::string>* keys_;
    std::string_view fallback_;
    DecodedValues* decoded_;
    std::string scratch_; // a key converted for one lookup
    bool inOrder_ = true;
    size_t next_ = 0;   // the place the reading in order has reached
    size_t offset_ = 0; // where the line at that place is looked for in the body, while it is untouched
};

} // namespace pesavia
