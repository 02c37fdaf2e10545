// Editing, smoothing and tweening lines. Whatever a line is too short for does nothing.
#pragma once

#include "engine/graphics/line_renderer.h"
#include "engine/tween/tween.h"

namespace mall {

struct LineRendererExtensions {
    // Positions join at the back; Dequeue takes the first and Pop the last.
    static void Queue(LineRenderer& line, Vec3 position) { line.positions.push_back(position); }
    static void Dequeue(LineRenderer& line);
    static void Pop(LineRenderer& line);
    // X and Y only; zero on an empty line.
    static Vec2 Peek(const LineRenderer& line) { return PeekAt(line, line.positions.size() - 1); }
    static Vec2 PeekAt(const LineRenderer& line, std::size_t index);

    static void SetColor(LineRenderer& line, Color color) { line.startColor = line.endColor = color; }
    static float GetLength(const LineRenderer& line);

    // Adds the middle of every segment.
    static void Subdivide(LineRenderer& line);
    // Smoothing works in place, so each point already sees the smoothed one before it. The two ends stay.
    static void Convolve(LineRenderer& line);
    // For a line that is still growing: only the third point from its end, or only its last three.
    static void ConvolveLast(LineRenderer& line);
    static void ConvolveLast3(LineRenderer& line);
    // Smooths the two as one line, after which the second begins where the first ends.
    static void ConvolveMerge(LineRenderer& line, LineRenderer& toMerge);

    // The colour and the width start from those of the line's start, and are given to both ends.
    static Tween DOColor(Ref<LineRenderer> line, Color endValue, float duration);
    static Tween DOWidth(Ref<LineRenderer> line, float endValue, float duration);
    static Tween DOStartWidth(Ref<LineRenderer> line, float endValue, float duration);
    static Tween DOEndWidth(Ref<LineRenderer> line, float endValue, float duration);
    // The number of positions.
    static Tween DOCount(Ref<LineRenderer> line, int endValue, float duration);
};

}  // namespace mall
