/*
 * Turns a problem record into a list of name and value pairs, with one overload for each lesson's
 * record. The pairs stand in the order in which they are added, and numbered members get names
 * built from their index. Loops over such members start at 1 because entry 0 of those arrays is
 * unused. Helper values such as glyph numbers are left out.
 */
#include "units/variables/problem_fields.h"

namespace variables {

namespace {
// The number is made a std::string first, so the + joins texts: "c" and 1 give "c1".
std::string numbered(const char* name, std::size_t i) { return name + std::to_string(i); }
}  // namespace

shell::ProblemFields problem_fields(const CombiningProblem& p) {
  shell::ProblemFields fields;
  for (std::size_t i = 1; i <= 6; ++i) fields.push_back({numbered("c", i), p.c[i]});
  for (std::size_t j = 1; j <= 3; ++j) fields.push_back({numbered("s", j), p.s[j]});
  for (std::size_t j = 1; j <= 3; ++j) fields.push_back({numbered("L", j), p.L[j]});
  for (std::size_t i = 1; i <= 6; ++i) fields.push_back({numbered("term", i), p.terms[i]});
  fields.push_back({"problem_text", p.problem_text});
  fields.push_back({"grouped_text", p.grouped_text});
  fields.push_back({"answer_text", p.answer_text});
  return fields;
}

// The combined coefficient and the signed text of m are not listed; the answer text already shows
// the coefficient.
shell::ProblemFields problem_fields(const SimplifyingProblem& p) {
  return {{"k", p.k},
          {"m", p.m},
          {"p", p.p},
          {"q", p.q},
          {"L", p.L},
          {"kFirst", p.kFirst},
          {"problem_text", p.problem_text},
          {"distributed_text", p.distributed_text},
          {"multiplied_text", p.multiplied_text},
          {"answer_text", p.answer_text}};
}

// Product and value go in as numbers, so their text forms are not listed a second time.
shell::ProblemFields problem_fields(const EvaluatingProblem& p) {
  return {{"a1", p.a1},
          {"a2", p.a2},
          {"a3", p.a3},
          {"L", p.L},
          {"product", p.product},
          {"value", p.value},
          {"expression_text", p.expression_text},
          {"substitution_text", p.substitution_text},
          {"substituted_text", p.substituted_text}};
}

// The operator's number is listed as "operator", although the member is called op. The pieces are
// the finished ones, with the constant and the letter filled in.
shell::ProblemFields problem_fields(const WritingProblem& p) {
  shell::ProblemFields fields{{"L", p.L}, {"k", p.k}, {"row", p.row}, {"form", p.form},
                              {"operator", p.op}};
  for (std::size_t i = 1; i <= 4; ++i) fields.push_back({numbered("piece", i), p.pieces[i]});
  fields.push_back({"sentence", p.sentence});
  fields.push_back({"expected", p.expected});
  fields.push_back({"alternative", p.alternative});
  return fields;
}

}  // namespace variables
