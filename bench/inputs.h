#pragma once
// The texts the benchmarks read: the shared corpus, its large concatenation, and generated
// style sheets of distinct rules.
#include <cstddef>
#include <string>
#include <vector>

namespace orvbench {

struct NamedText {
  std::string name;
  std::string text;
};

// The corpus's *.css files in byte-wise name order; empty when the corpus is absent.
std::vector<NamedText> loadCorpus();

// The corpus's own large-file method: the texts appended whole, each followed by a line
// feed, cycling through them until at least targetBytes are reached.
std::string concatenate(const std::vector<const NamedText*>& texts, std::size_t targetBytes);

// `rules` rules, each with its own selectors and a few ordinary declarations.
std::string generateDistinctRules(std::size_t rules);

// Shapes real sheets have beyond the corpus, each from a fixed seed: a component sheet of about
// `bytes` (a few declarations per rule, short groups, media blocks, comments); rules with long
// groups of distinct selectors; utility classes of one or two declarations each.
std::string generateComponentSheet(std::size_t bytes);
std::string generateSelectorGroups(std::size_t rules);
std::string generateUtilityClasses(std::size_t rules);

// The generated inputs of fixed size that the result hashes cover, each with its name.
std::vector<NamedText> generatedInputs();

}  // namespace orvbench
