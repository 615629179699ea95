#pragma once

// Where a window of the given size opens on a screen: half the spare room, computed in floating
// point and truncated toward zero (so a window wider than the screen gets a negative edge).
struct Origin {
    int left;
    int top;
    bool operator==(const Origin&) const = default;
};

constexpr int centredEdge(int screenExtent, int windowExtent) {
    return static_cast<int>(static_cast<double>(screenExtent - windowExtent) / 2.0);
}

constexpr Origin centredOrigin(int screenWidth, int screenHeight, int windowWidth,
                               int windowHeight) {
    return {centredEdge(screenWidth, windowWidth), centredEdge(screenHeight, windowHeight)};
}
