#pragma once
// What a class's answers say about each question of a bank, by classical
// test theory: each question's facility, discrimination and choices of its
// items, each field's facility and each learner's score. The figures take
// each learner's first attempt at a question, as an exam would have had it;
// later attempts are practice, and only counted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank_file.h"

namespace stats {

// The items that a learner ticked, bit i for the item numbered i + 1 in the
// record's order (the correct items first, then the others).
using ItemSet = uint16_t;
static_assert(bank::MAX_QUESTION_ITEMS <= 16, "an ItemSet holds a question's items");

// A question of the bank as the figures need it.
struct ClassQuestion {
    int32_t number = 0;  // in the bank
    int itemCount = 0;
    int correctCount = 0;  // items 1 to correctCount are the correct ones
    std::vector<std::string> fields;  // the question's tags, as the bank holds them
};

// One learner's answers to one question.
struct LearnerAnswer {
    uint32_t attempts = 0;  // 0: never answered
    bool firstRight = false;
    ItemSet firstChose = 0;
};

// The learners' answers to the bank's questions, answers[learner][question],
// which the records fill in.
struct ClassAnswers {
    std::vector<ClassQuestion> questions;
    std::vector<std::string> learners;  // by the name each gave, else the file's
    std::vector<std::vector<LearnerAnswer>> answers;
};

// Thresholds of the flags, as the guide tells the teacher.
const double TOO_EASY_ABOVE = 0.9;
const double TOO_HARD_BELOW = 0.2;
const double LOW_DISCRIMINATION_BELOW = 0.2;
// The share of the class in each of the upper and the lower group (Kelley).
const double GROUP_SHARE = 0.27;

enum QuestionFlagKind {
    FLAG_TOO_EASY,
    FLAG_TOO_HARD,
    FLAG_NEGATIVE_DISCRIMINATION,  // the weaker learners do better: check the key
    FLAG_LOW_DISCRIMINATION,       // the question tells strong from weak learners little: check the key
    FLAG_ITEM_NEVER_CHOSEN,        // a wrong item that nobody chooses
    FLAG_ITEM_BEATS_KEY,           // a wrong item that the upper group chooses more often than a correct one
};

struct QuestionFlag {
    QuestionFlagKind kind;
    int item = 0;  // for the items' flags, its number from 1
};

struct ItemChoices {
    int byAll = 0;
    int byUpper = 0;
    int byLower = 0;
};

// A figure that a class may not give (too few learners, or all alike).
struct Figure {
    bool known = false;
    double value = 0;
};

struct QuestionFigures {
    int learners = 0;       // who answered it
    uint64_t attempts = 0;  // all of theirs
    Figure facility;
    Figure itemRestCorrelation;
    Figure upperLowerIndex;
    int upperLearners = 0;  // of the upper group, who answered it
    int lowerLearners = 0;
    std::vector<ItemChoices> items;  // by item number - 1
    std::vector<QuestionFlag> flags;
};

struct FieldFigures {
    std::string name;
    int questions = 0;       // of the bank that bear it
    uint64_t answers = 0;    // first attempts at them
    uint64_t right = 0;
    Figure facility;
};

struct LearnerFigures {
    std::string name;
    int answered = 0;  // questions
    int right = 0;     // at the first attempt
    Figure score;      // right / answered
    bool inUpperGroup = false;
    bool inLowerGroup = false;
    std::vector<std::size_t> weakestFields;  // indices into ClassFigures::fields, weakest first
};

struct ClassFigures {
    std::vector<QuestionFigures> questions;  // as ClassAnswers::questions
    std::vector<FieldFigures> fields;        // in the order the bank first names them
    std::vector<LearnerFigures> learners;    // as ClassAnswers::learners
    int groupSize = 0;  // learners in each of the upper and the lower group
};

// The fields named for a learner at most.
const std::size_t WEAKEST_FIELDS_NAMED = 3;

ClassFigures FigureClass(const ClassAnswers& answers);

}  // namespace stats
