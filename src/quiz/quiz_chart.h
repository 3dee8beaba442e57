#pragma once
// The chart of a star or Messier question: centred on the object, which is then circled.
#include "chart/renderer.h"
#include "chart/view.h"
#include "ui/canvas.h"

namespace ardow {

// The ring a question draws round its object, a pixel wider than the one
// the centring panel draws round a Messier object.
constexpr int kQuestionRingRadius = 6;

// On paper bolder than the lines it crosses.
constexpr ui::PaperLine kQuestionRingPaperLine{0.6, ui::PaperStroke::Solid};

inline void CircleObject(ui::Canvas& canvas, Pixel at, ui::Color color) {
    DrawRing(canvas, at, kQuestionRingRadius, color, kQuestionRingPaperLine);
}

}  // namespace ardow
