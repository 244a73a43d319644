// layer-includes: checks that production code includes only what its layer
// may use. Reads the layer table (cmake/layers.txt), then every
// #include "..." of the source folders given, and prints
//   file:line: <layer> may not include <layer>
// for each include that reaches a layer the including file's layer does not
// use, directly or through the layers it uses. Exits 1 when it printed any.
//
// usage: layer-includes SOURCE_DIR TABLE --sources DIR... --include-roots DIR...
// (folders relative to SOURCE_DIR). A quoted include is looked up beside
// the including file first, then in each include root.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    std::string name;
    fs::path folder;
    std::set<std::string> reachable; // itself and every layer below it
};

struct Table {
    std::vector<Layer> layers;
    std::vector<std::string> errors;

    const Layer* find(const std::string& name) const
    {
        for (const Layer& layer : layers)
            if (layer.name == name)
                return &layer;
        return nullptr;
    }

    // The layer whose folder is the longest one holding the path (both
    // relative to the source folder).
    const Layer* layerOf(const fs::path& path) const
    {
        const Layer* best = nullptr;
        std::size_t bestDepth = 0;
        for (const Layer& layer : layers) {
            auto [end, _] = std::mismatch(layer.folder.begin(), layer.folder.end(), path.begin(), path.end());
            if (end != layer.folder.end())
                continue;
            const auto depth = std::size_t(std::distance(layer.folder.begin(), layer.folder.end()));
            if (!best || depth > bestDepth) {
                best = &layer;
                bestDepth = depth;
            }
        }
        return best;
    }
};

// Rows are "layer target folder uses...", lowest layer first; a layer may
// name only layers above its own row, so the table cannot loop.
Table readTable(const fs::path& file)
{
    Table table;
    std::ifstream in(file);
    if (!in) {
        table.errors.push_back(file.string() + ": cannot read the layer table");
        return table;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, target, folder, used;
        if (!(fields >> name >> target >> folder)) {
            table.errors.push_back(file.string() + ":" + std::to_string(number) + ": a row needs a layer, a target and a folder");
            continue;
        }
        Layer layer{name, fs::path(folder).lexically_normal(), {name}};
        while (fields >> used) {
            const Layer* below = table.find(used);
            if (!below) {
                table.errors.push_back(file.string() + ":" + std::to_string(number) + ": " + name + " uses " + used
                                       + ", which is not a layer listed before it");
                continue;
            }
            layer.reachable.insert(below->reachable.begin(), below->reachable.end());
        }
        table.layers.push_back(std::move(layer));
    }
    return table;
}

bool isSourceFile(const fs::path& path)
{
    static const std::set<std::string> extensions = {".h", ".hpp", ".cpp", ".cc", ".c"};
    return extensions.count(path.extension().string()) > 0;
}

// Files that the build makes and code includes by name: moc output.
bool isGenerated(const std::string& include)
{
    return include.ends_with(".moc") || include.starts_with("moc_") || include.starts_with("ui_");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: layer-includes SOURCE_DIR TABLE --sources DIR... --include-roots DIR...\n";
        return 2;
    }
    const fs::path sourceDir = argv[1];
    std::vector<fs::path> sourceFolders, includeRoots;
    std::vector<fs::path>* list = nullptr;
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--sources")
            list = &sourceFolders;
        else if (argument == "--include-roots")
            list = &includeRoots;
        else if (list)
            list->push_back(argument);
        else {
            std::cerr << "layer-includes: unexpected argument " << argument << "\n";
            return 2;
        }
    }

    const Table table = readTable(argv[2]);
    for (const std::string& error : table.errors)
        std::cout << error << "\n";
    if (!table.errors.empty())
        return 1;

    const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int violations = 0;
    std::vector<fs::path> files;
    for (const fs::path& folder : sourceFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(sourceDir / folder))
            if (entry.is_regular_file() && isSourceFile(entry.path()))
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        const fs::path relative = file.lexically_relative(sourceDir);
        const Layer* layer = table.layerOf(relative);
        if (!layer) {
            std::cout << relative.string() << ": belongs to no layer of the layer table\n";
            ++violations;
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, includeLine))
                continue;
            const std::string include = match[1];
            if (isGenerated(include))
                continue;
            std::optional<fs::path> found;
            if (fs::exists(file.parent_path() / include))
                found = file.parent_path() / include;
            for (const fs::path& root : includeRoots)
                if (!found && fs::exists(sourceDir / root / include))
                    found = sourceDir / root / include;
            const std::string where = relative.string() + ":" + std::to_string(number) + ": ";
            if (!found) {
                std::cout << where << "cannot find \"" << include << "\"\n";
                ++violations;
                continue;
            }
            const Layer* included = table.layerOf(found->lexically_normal().lexically_relative(sourceDir));
            if (!included) {
                std::cout << where << layer->name << " includes \"" << include << "\", which belongs to no layer\n";
                ++violations;
            } else if (!layer->reachable.count(included->name)) {
                std::cout << where << layer->name << " may not include " << included->name << "\n";
                ++violations;
            }
        }
    }
    if (violations > 0)
        std::cout << violations << " include(s) break the layers\n";
    return violations > 0 ? 1 : 0;
}
