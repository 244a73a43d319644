#pragma once
// The program's shared services in one place: the caches, the highlighter,
// the formula generator, the GIF frame clock, the font and theme managers,
// analytics and the theme thumbnails. Each main (the programs, the dump
// tool, the test mains) makes one Services object before anything uses a
// service; code that is handed the object uses it, code too far from a main
// for that reads the current one.
//
// A service is made on first use, once, thread-safely, and goes with the
// Services object (those that must outlive every caller are kept for the
// process, as their makers say). Each service's own library defines its
// accessor, so this header names the services without knowing them and
// every layer may read the ones it can see.

#include <memory>
#include <mutex>

namespace sm {

class Analytics;
class AssetCache;
class CodeHighlighting;
class DecodedPictureCache;
class DrawnPictureCache;
class FontManager;
class FormulaGenerator;
class GifFrameClock;
class Highlighter;
class RenderedThemeThumbnails;
class ThemeManager;
class TypesettingFonts;
class VectorPixmapCache;

class Services {
public:
    // Becomes the current object until it goes (the one before it then is
    // current again).
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The object made by the running main. Code run without one of our
    // mains (a fuzzer, a benchmark) gets one kept for the process.
    static Services& current();

    // The manager over the fonts in the build's resources (registered with
    // Qt when it is made; needs a QGuiApplication).
    FontManager& fontManager();
    // The theme registry, over the standard user defaults and the theme
    // classes handed to ThemeManager::setSharedRegistrations().
    ThemeManager& themeManager();
    AssetCache& assetCache();
    // Its frame size follows the screens at its creation.
    DecodedPictureCache& decodedPictures();
    DrawnPictureCache& drawnPictures();
    VectorPixmapCache& vectorPixmaps();
    // Used by the main thread's text.
    TypesettingFonts& typesettingFonts();
    // One HighlightJSProvider over the bundled scripts, keeping their answers
    // in the user's cache folder; the scripts load when first needed.
    Highlighter& highlighter();
    // Made on the main thread; MathJax starts loading when it is made.
    FormulaGenerator& formulaGenerator();
    GifFrameClock& frameClock();
    Analytics& analytics();
    // The theme picker's thumbnails, over the default folders.
    RenderedThemeThumbnails& themeThumbnails();

    // What code blocks ask to highlight their code, which lives in a higher
    // layer than they do: null until the program sets one (no language is
    // then supported). Thread-safe.
    std::shared_ptr<const CodeHighlighting> codeHighlighting() const;
    void setCodeHighlighting(std::shared_ptr<const CodeHighlighting> highlighting);

private:
    template <class T>
    struct Slot {
        std::once_flag once;
        std::shared_ptr<T> instance;
    };

    // A service that stays for the rest of the process: callers on other
    // threads may reach it until the very end.
    template <class T>
    static std::shared_ptr<T> keptForTheProcess(T* service)
    {
        return std::shared_ptr<T>(service, [](T*) {});
    }

    // The slot's service, made by the maker on first use.
    template <class T, class Make>
    static T& made(Slot<T>& slot, Make make)
    {
        std::call_once(slot.once, [&] { slot.instance = make(); });
        return *slot.instance;
    }

    Services* m_previous = nullptr;
    mutable std::mutex m_codeHighlightingMutex;
    std::shared_ptr<const CodeHighlighting> m_codeHighlighting;
    // Declared so that a service goes before the ones it uses.
    Slot<FontManager> m_fontManager;
    Slot<ThemeManager> m_themeManager;
    Slot<TypesettingFonts> m_typesettingFonts;
    Slot<VectorPixmapCache> m_vectorPixmaps;
    Slot<DrawnPictureCache> m_drawnPictures;
    Slot<DecodedPictureCache> m_decodedPictures;
    Slot<AssetCache> m_assetCache;
    Slot<Highlighter> m_highlighter;
    Slot<FormulaGenerator> m_formulaGenerator;
    Slot<GifFrameClock> m_frameClock;
    Slot<Analytics> m_analytics;
    Slot<RenderedThemeThumbnails> m_themeThumbnails;
};

} // namespace sm
