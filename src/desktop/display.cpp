#include "desktop/display.h"

#include <SDL.h>
#include <stb_image_write.h>

#include "desktop/gl/painter.h"
#include "desktop/lost_display.h"
#include "engine/app.h"

namespace mall {
namespace {

constexpr std::string_view kOffScreenDriver = "offscreen";
constexpr float kTallestShareOfScreen = 0.92f;
constexpr int kSmallestSide = 240;

[[noreturn]] void Fail(const std::string& what) { throw DisplayUnavailable(what + " (" + SDL_GetError() + ")"); }

struct VideoSystem {
    VideoSystem() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display to draw on");
    }
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;
    ~VideoSystem() {
        if (!LostDisplayWatch::Loss()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

// Each needs those before it until it is gone.
struct Display::State {
    // Made once the window is, and gone only once SDL has closed the display: Xlib reports a refused request at its
    // next exchange with the server, which may be SDL's last.
    std::optional<LostDisplayWatch> watch;
    VideoSystem video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
    std::unique_ptr<gl::Painter> painter;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // Once the display is lost, nothing more is asked of it: on a broken connection SDL would wait for ever for the
    // server to see the window go, and on a window taken away its requests are refused, where Xlib's handler may by
    // then be another library's. The window and its context go with the process.
    ~State() {
        painter.reset();
        if (!LostDisplayWatch::Loss()) return;
        (void)context.release();
        (void)window.release();
    }

    void Open(const std::string& title, glm::ivec2 size, Uint32 flags) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);

        window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                      SDL_WINDOW_OPENGL | flags));
        if (!window) Fail("Cannot open a window");
        watch.emplace(window.get());
        context.reset(SDL_GL_CreateContext(window.get()));
        if (!context) Fail("OpenGL ES 3 is not available");
        painter = std::make_unique<gl::Painter>();
    }
};

Display::Display(std::unique_ptr<State> state) : state_(std::move(state)) {}
Display::Display(Display&&) noexcept = default;
Display::~Display() = default;

Display Display::OpenWindow(const std::string& title, int width, int height) {
    auto state = std::make_unique<State>();
    // With no screen SDL falls back on a driver whose windows nobody can see.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == kOffScreenDriver || driver == "dummy") {
        throw DisplayUnavailable("There is no display to open a window on. Is DISPLAY or WAYLAND_DISPLAY set?");
    }

    Vec2 size(width, height);
    if (SDL_Rect screen; SDL_GetDisplayUsableBounds(0, &screen) == 0) {
        size *= std::min(1.0f, static_cast<float>(screen.h) * kTallestShareOfScreen / size.y);
    }
    state->Open(title, size, SDL_WINDOW_RESIZABLE);
    SDL_SetWindowMinimumSize(state->window.get(), kSmallestSide, kSmallestSide);
    return Display(std::move(state));
}

Display Display::OpenOffScreen() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffScreenDriver.data(), SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto state = std::make_unique<State>();
    state->Open("", {1, 1}, SDL_WINDOW_HIDDEN);
    return Display(std::move(state));
}

std::optional<std::string> Display::Loss() const { return LostDisplayWatch::Loss(); }

DrawStats Display::Draw() {
    const DrawStats stats = state_->painter->Paint(App::Settings().screenWidth, App::Settings().screenHeight);
    glFinish();
    return stats;
}

void Display::ReportSize() const {
    SDL_GL_GetDrawableSize(state_->window.get(), &App::Settings().screenWidth, &App::Settings().screenHeight);
}

void Display::Present() const {
    state_->painter->Screen().CopyToWindow();
    SDL_GL_SwapWindow(state_->window.get());
}

std::string Display::ClipboardText() {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Display::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

TexturePtr Display::Read() const { return state_->painter->Screen().Read(); }

void Display::SavePng(const std::filesystem::path& file) const {
    const TexturePtr picture = Read();
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (!stbi_write_png(file.c_str(), picture->Width(), picture->Height(), sizeof(Pixel), picture->Pixels().data(),
                        0)) {
        throw std::runtime_error("Cannot write " + file.string());
    }
}

}  // namespace mall
