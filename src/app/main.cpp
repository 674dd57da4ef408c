// pushfold: the trainer app (see App and CommandLine).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>
#if defined(__GLIBC__)  // defined by the headers above
#include <malloc.h>
#endif

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/AssetFolders.h"
#include "engine/Resources.h"

namespace {

// Answers go to stdout's buffer; a full disk or a closed pipe shows only when
// it is flushed, so a status of 0 is earned here.
int Finished(int status) {
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        const int why = errno;
        std::cerr << "error: cannot write to standard output (" << std::strerror(why) << ")\n";
        return status != 0 ? status : 1;
    }
    return status;
}

int Run(int argc, char** argv) {
    using pushfold::CommandLine;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine::Result parsed = CommandLine::Parse(args);
    switch (parsed.outcome) {
        case CommandLine::Outcome::Help:
            std::cout << CommandLine::Usage();
            return 0;
        case CommandLine::Outcome::Version:
            std::cout << CommandLine::Version() << '\n';
            return 0;
        case CommandLine::Outcome::Error:
            std::cerr << "pushfold: " << parsed.error << '\n' << CommandLine::Usage();
            return 2;
        case CommandLine::Outcome::Run:
            break;
    }
    using pushfold::AssetFolders;
    const AssetFolders::Result assets = AssetFolders::Search(AssetFolders::OfThisProcess());
    if (assets.roots.empty()) {
        std::cerr << "pushfold: " << AssetFolders::NotFoundMessage(assets) << '\n';
        return 1;
    }
    pushfold::Resources::Global().SetRoots(assets.roots);
    return pushfold::App::Run(parsed.options, std::cin, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pixel buffers of a frame (SDL's scaling scratch, a texture being made)
    // are hundreds of kilobytes, gone by the next frame. glibc's moving mmap
    // threshold would put them on the heap after the first is freed, where
    // they stay resident; a fixed threshold hands them back at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    return Finished(Run(argc, argv));
}
