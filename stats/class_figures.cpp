#include "stats/class_figures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace stats {

// The figures are those of classical test theory as Moodle's quiz statistics
// documents them, on each learner's first attempt at each question, scored 1
// when right and 0 otherwise (wrong, or skipped without "OK"):
//
//   facility F = (1/n) sum x_i, over the n learners who answered it: the
//     share right;
//   discrimination, Moodle's "discrimination index": the corrected
//     item-total correlation, Pearson's r between the question's score x_i
//     and the rest of the learner's score y_i, which leaves the question out
//     so that it does not correlate with itself:
//       r = sum (x_i - mean x)(y_i - mean y)
//           / sqrt(sum (x_i - mean x)^2 * sum (y_i - mean y)^2);
//   the upper-lower index D = p_U - p_L (Kelley's 27 % groups): the share
//     right in the upper 27 % of the class by score, less that in the lower
//     27 %.
//
// Learners drill what they choose, so one has answered the whole bank and
// another a tenth of it: a learner's score is the share right of the
// questions answered, and the rest of it for a question is the share right
// of the other questions answered. For a class that answered every question
// this is the total score divided by a constant, and r is the same.

namespace {

// a/b against c/d without rounding: ties between learners stay ties.
int CompareShares(int64_t a, int64_t b, int64_t c, int64_t d) {
    const int64_t left = a * d, right = c * b;
    return left < right ? -1 : left > right ? 1 : 0;
}

Figure Share(uint64_t part, uint64_t whole) {
    if (whole == 0) return {};
    return {true, static_cast<double>(part) / static_cast<double>(whole)};
}

Figure PearsonCorrelation(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = x.size();
    if (n < 2) return {};
    const double meanX = std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(n);
    const double meanY = std::accumulate(y.begin(), y.end(), 0.0) / static_cast<double>(n);
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxy += (x[i] - meanX) * (y[i] - meanY);
        sxx += (x[i] - meanX) * (x[i] - meanX);
        syy += (y[i] - meanY) * (y[i] - meanY);
    }
    if (sxx <= 0 || syy <= 0) return {};  // all alike: nothing to correlate
    return {true, sxy / std::sqrt(sxx * syy)};
}

void ScoreLearners(const ClassAnswers& answers, ClassFigures* figures) {
    for (std::size_t l = 0; l < answers.learners.size(); ++l) {
        LearnerFigures learner;
        learner.name = answers.learners[l];
        for (const LearnerAnswer& answer : answers.answers[l]) {
            if (answer.attempts == 0) continue;
            ++learner.answered;
            learner.right += answer.firstRight ? 1 : 0;
        }
        learner.score = Share(static_cast<uint64_t>(learner.right), static_cast<uint64_t>(learner.answered));
        figures->learners.push_back(learner);
    }
}

// The upper and the lower group: the learners who answered anything, ranked
// by score; between equal scores, in the order the files were given.
void FormGroups(ClassFigures* figures) {
    std::vector<std::size_t> ranked;
    for (std::size_t l = 0; l < figures->learners.size(); ++l)
        if (figures->learners[l].answered > 0) ranked.push_back(l);
    std::stable_sort(ranked.begin(), ranked.end(), [figures](std::size_t a, std::size_t b) {
        const LearnerFigures &la = figures->learners[a], &lb = figures->learners[b];
        return CompareShares(la.right, la.answered, lb.right, lb.answered) > 0;
    });
    const auto size = static_cast<std::size_t>(std::floor(GROUP_SHARE * static_cast<double>(ranked.size()) + 0.5));
    figures->groupSize = static_cast<int>(size);
    for (std::size_t k = 0; k < size; ++k) {
        figures->learners[ranked[k]].inUpperGroup = true;
        figures->learners[ranked[ranked.size() - 1 - k]].inLowerGroup = true;
    }
}

void FlagQuestion(const ClassQuestion& question, QuestionFigures* figures) {
    if (figures->facility.known && figures->facility.value > TOO_EASY_ABOVE)
        figures->flags.push_back({FLAG_TOO_EASY});
    if (figures->facility.known && figures->facility.value < TOO_HARD_BELOW)
        figures->flags.push_back({FLAG_TOO_HARD});
    if (figures->itemRestCorrelation.known) {
        if (figures->itemRestCorrelation.value < 0)
            figures->flags.push_back({FLAG_NEGATIVE_DISCRIMINATION});
        else if (figures->itemRestCorrelation.value < LOW_DISCRIMINATION_BELOW)
            figures->flags.push_back({FLAG_LOW_DISCRIMINATION});
    }
    if (figures->learners == 0) return;
    int keyByUpper = INT32_MAX;  // the correct item that the upper group chooses least
    for (int item = 0; item < question.correctCount; ++item)
        keyByUpper = std::min(keyByUpper, figures->items[item].byUpper);
    for (int item = question.correctCount; item < question.itemCount; ++item) {
        const ItemChoices& choices = figures->items[item];
        if (choices.byAll == 0) figures->flags.push_back({FLAG_ITEM_NEVER_CHOSEN, item + 1});
        if (figures->upperLearners > 0 && question.correctCount > 0 && choices.byUpper > keyByUpper)
            figures->flags.push_back({FLAG_ITEM_BEATS_KEY, item + 1});
    }
}

QuestionFigures FigureQuestion(const ClassAnswers& answers, std::size_t q, const ClassFigures& figures) {
    const ClassQuestion& question = answers.questions[q];
    QuestionFigures result;
    result.items.resize(static_cast<std::size_t>(question.itemCount));
    uint64_t right = 0, upperRight = 0, lowerRight = 0;
    std::vector<double> scores, rests;
    for (std::size_t l = 0; l < answers.learners.size(); ++l) {
        const LearnerAnswer& answer = answers.answers[l][q];
        if (answer.attempts == 0) continue;
        const LearnerFigures& learner = figures.learners[l];
        const int x = answer.firstRight ? 1 : 0;
        ++result.learners;
        result.attempts += answer.attempts;
        right += static_cast<uint64_t>(x);
        if (learner.answered > 1) {
            scores.push_back(x);
            rests.push_back(static_cast<double>(learner.right - x) / static_cast<double>(learner.answered - 1));
        }
        if (learner.inUpperGroup) ++result.upperLearners, upperRight += static_cast<uint64_t>(x);
        if (learner.inLowerGroup) ++result.lowerLearners, lowerRight += static_cast<uint64_t>(x);
        for (int item = 0; item < question.itemCount; ++item) {
            if (!(answer.firstChose >> item & 1)) continue;
            ItemChoices& choices = result.items[static_cast<std::size_t>(item)];
            ++choices.byAll;
            choices.byUpper += learner.inUpperGroup ? 1 : 0;
            choices.byLower += learner.inLowerGroup ? 1 : 0;
        }
    }
    result.facility = Share(right, static_cast<uint64_t>(result.learners));
    result.itemRestCorrelation = PearsonCorrelation(scores, rests);
    const Figure upper = Share(upperRight, static_cast<uint64_t>(result.upperLearners));
    const Figure lower = Share(lowerRight, static_cast<uint64_t>(result.lowerLearners));
    if (upper.known && lower.known) result.upperLowerIndex = {true, upper.value - lower.value};
    FlagQuestion(question, &result);
    return result;
}

struct FieldCount {
    uint64_t answers = 0;
    uint64_t right = 0;
};

void FigureFields(const ClassAnswers& answers, ClassFigures* figures) {
    std::map<std::string, std::size_t> indexOf;
    // byLearner[l][f]: learner l's first attempts at the questions of field f
    std::vector<std::vector<FieldCount>> byLearner(answers.learners.size());
    for (std::size_t q = 0; q < answers.questions.size(); ++q) {
        for (const std::string& name : answers.questions[q].fields) {
            auto found = indexOf.emplace(name, figures->fields.size());
            if (found.second) {
                figures->fields.push_back({});
                figures->fields.back().name = name;
                for (auto& counts : byLearner) counts.emplace_back();
            }
            const std::size_t f = found.first->second;
            FieldFigures& field = figures->fields[f];
            ++field.questions;
            for (std::size_t l = 0; l < answers.learners.size(); ++l) {
                const LearnerAnswer& answer = answers.answers[l][q];
                if (answer.attempts == 0) continue;
                ++field.answers;
                field.right += answer.firstRight ? 1 : 0;
                ++byLearner[l][f].answers;
                byLearner[l][f].right += answer.firstRight ? 1 : 0;
            }
        }
    }
    for (FieldFigures& field : figures->fields) field.facility = Share(field.right, field.answers);
    // A learner's weakest fields: those answered worse than the learner's
    // own score, the worst first; a field as good as the rest is no weakness.
    for (std::size_t l = 0; l < answers.learners.size(); ++l) {
        LearnerFigures& learner = figures->learners[l];
        const std::vector<FieldCount>& counts = byLearner[l];
        std::vector<std::size_t> weak;
        for (std::size_t f = 0; f < counts.size(); ++f) {
            if (counts[f].answers > 0 &&
                CompareShares(static_cast<int64_t>(counts[f].right), static_cast<int64_t>(counts[f].answers),
                              learner.right, learner.answered) < 0)
                weak.push_back(f);
        }
        std::stable_sort(weak.begin(), weak.end(), [&counts](std::size_t a, std::size_t b) {
            return CompareShares(static_cast<int64_t>(counts[a].right), static_cast<int64_t>(counts[a].answers),
                                 static_cast<int64_t>(counts[b].right), static_cast<int64_t>(counts[b].answers)) < 0;
        });
        if (weak.size() > WEAKEST_FIELDS_NAMED) weak.resize(WEAKEST_FIELDS_NAMED);
        learner.weakestFields = weak;
    }
}

}  // namespace

ClassFigures FigureClass(const ClassAnswers& answers) {
    ClassFigures figures;
    ScoreLearners(answers, &figures);
    FormGroups(&figures);
    for (std::size_t q = 0; q < answers.questions.size(); ++q)
        figures.questions.push_back(FigureQuestion(answers, q, figures));
    FigureFields(answers, &figures);
    return figures;
}

}  // namespace stats
