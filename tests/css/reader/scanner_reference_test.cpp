// The scanner takes runs of ordinary characters in bulk; this checks it against a plain
// character-by-character reading of the same rules on many random texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "css/reader/scanner.h"

namespace orv::css {
namespace {

class ReferenceScanner {
 public:
  explicit ReferenceScanner(std::string text) : in_(std::move(text)) {}
  bool AtEnd() const { return pos_ >= in_.size(); }
  int state = 1;
  std::string token;

  void ScanNext() {
    token.clear();
    while (!AtEnd() && IsSpace(at(0))) ++pos_;
    while (!AtEnd()) {
      SkipComments();
      if (state == 1) {
        token.clear();
        while (!AtEnd() && at(0) != '{' && at(0) != ';') {
          SkipComments();
          if (!AtEnd() && at(0) == '}') {
            token.clear();
            state = 1;
            ++pos_;
          } else if (!AtEnd() && at(0) != '{' && at(0) != ';') {
            if (at(0) == '@') state = 6;
            Take(at(0));
            ++pos_;
          }
        }
        if (AtEnd()) continue;
        if (state == 6 && at(0) == ';') {
          ++pos_;
          state = 1;
          if (!AtEnd() && at(0) == '}') ++pos_;
          return;
        }
        if (at(0) == '{') {
          state = token.find('@') != std::string::npos ? 6 : 2;
          ++pos_;
          return;
        }
        ++pos_;
      } else if (state == 2) {
        token.clear();
        while (!AtEnd() && at(0) != '}') {
          SkipComments();
          if (AtEnd()) break;
          Take(at(0));
          if (at(0) != '}') ++pos_;
        }
        state = 4;
        if (!AtEnd()) ++pos_;
        return;
      } else if (state == 6) {
        // Passed over to the "}" that balances the "{" before it; nothing is kept.
        token.clear();
        for (int depth = 1; !AtEnd() && depth > 0;) {
          if (left() >= 2 && at(0) == '/' && at(1) == '*') {
            SkipComments();
          } else if (at(0) == '"' || at(0) == '\'') {
            SkipString();
          } else {
            if (at(0) == '{') ++depth;
            if (at(0) == '}') --depth;
            ++pos_;
          }
        }
        state = 4;
        return;
      } else {
        return;
      }
    }
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool isControl(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }
  static bool IsLineBreak(char c) { return c == '\n' || c == '\r' || c == '\f'; }

  // Tab, line feed, form feed and carriage return as a blank, other control characters not at all.
  void Take(char c) {
    if (c == '\t' || IsLineBreak(c)) {
      token += ' ';
    } else if (!isControl(c)) {
      token += c;
    }
  }

  // From its opening quote to after its closing one, or to a line break, or to the end.
  void SkipString() {
    const char quote = at(0);
    ++pos_;
    while (!AtEnd() && at(0) != quote && !IsLineBreak(at(0))) {
      if (at(0) == '\\' && left() >= 2) ++pos_;
      ++pos_;
    }
    if (!AtEnd() && at(0) == quote) ++pos_;
  }
  char at(std::size_t ahead) const { return in_[pos_ + ahead]; }
  std::size_t left() const { return in_.size() - pos_; }

  void SkipComments() {
    while (left() >= 2 && at(0) == '/' && at(1) == '*') {
      ++pos_;
      while (!AtEnd()) {
        if (at(0) == '*' && left() >= 2 && at(1) == '/') {
          pos_ += 2;
          break;
        }
        ++pos_;
      }
    }
    // Markers count only with more than four characters left: "-->ab" loses its marker, "-->a"
    // keeps it. The second test asks left() again because an open marker may just have used up
    // four. Comments are not looked for after a marker.
    if (left() > 4) {
      if (at(0) == '<' && at(1) == '!' && at(2) == '-' && at(3) == '-') pos_ += 4;
      if (left() >= 3 && at(0) == '-' && at(1) == '-' && at(2) == '>') pos_ += 3;
    }
  }

  std::string in_;
  std::size_t pos_ = 0;
};

// Random texts over the alphabet, of 1 to maxLength characters.
void ExpectSamePieces(const std::string& alphabet, std::size_t maxLength, int rounds) {
  std::mt19937 random(12345);
  for (int round = 0; round < rounds; ++round) {
    // Never empty, because LoadInput refuses an empty text.
    std::string text(random() % maxLength + 1, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];

    Scanner scanner;
    ASSERT_TRUE(scanner.LoadInput(text));
    scanner.setState(ReaderState::ScanSelector);
    ReferenceScanner reference(text);
    int piece = 0;
    do {
      scanner.ScanNext();
      reference.ScanNext();
      ASSERT_EQ(scanner.token(), reference.token) << "text \"" << text << "\" piece " << piece;
      ASSERT_EQ(static_cast<int>(scanner.state()), reference.state) << "text \"" << text << "\" piece " << piece;
      // Both ends are compared after each piece, so the loop can go by the reference alone.
      ASSERT_EQ(scanner.AtEnd(), reference.AtEnd()) << "text \"" << text << "\" piece " << piece;
      if (reference.state == 4) {
        scanner.setState(ReaderState::ScanSelector);
        reference.state = 1;
      }
      ++piece;
    } while (!reference.AtEnd());
  }
}

TEST(ScannerReference, RandomTextsGiveTheSamePieces) {
  // Weighted toward the characters the scanner treats specially.
  ExpectSamePieces(
      "/*<!->{};@}{ /*-\t\n\x01\x7f\xe9"
      "ab:\"'\\\r\f",
      40, 20000);
}

TEST(ScannerReference, LongOrdinaryRunsGiveTheSamePieces) {
  // Mostly ordinary characters, so that runs span many 16-byte windows and every special
  // character and comment start falls at every place in a window and near the end.
  ExpectSamePieces(std::string(60, 'a') + "bcdef-- ->/<!*:#.\xe9\x80{};@}\n\t\x7f\"'\\\f", 300, 5000);
}

}  // namespace
}  // namespace orv::css
