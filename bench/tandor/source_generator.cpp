// Generated benchmark sources: a PDP-11 program for tandor and an x86 one for GNU as.
#include "source_generator.h"

#include <fstream>
#include <string>

namespace tandor::bench {
namespace {

// One block of the PDP-11 program; each block has its own labels.
std::size_t writePdp11Block(std::ofstream& out, std::size_t block) {
    const std::string n = std::to_string(block);
    // Labels take the full block number, while the modulo keeps the numbers within a 16-bit word:
    // block 70000 is labelled L70000 but loads 10000D and stores 4464D.
    out << "L" << n << ":   MOV #" << block % 60000 << "D,R0   ; immediate\n"
        << "        MOV (R1)+,-(R2)\n"
        << "        ADD @(R3)+,R4\n"
        << "        CMP @-(R5),(R1)\n"
        << "        MOV 2(R3),R0\n"
        << "        CLR @4(R2)\n"
        << "        INC V" << n << "\n"
        << "        MOV @#1000,R1\n"
        << "        BIT @P" << n << ",R2\n"
        << "        MOVB R1,@R2\n"
        << "        MUL R2,#3\n"
        << "        JSR R5,@(R4)+\n"
        << "        BNE L" << n << "\n"
        << "        SOB R1,L" << n << "\n"
        << "        MOV #1.5E1,R3\n"
        << "V" << n << "      DW " << block % 65536 << "D, 0FFFFH, $\n"
        << "P" << n << ":   DW V" << n << "\n"
        << "        DD 3.25E2, -0.1\n"
        << "        DB 'text', 0\n"
        << "; a comment line\n";
    // Must equal the newlines written above, since the caller adds it to its line count without
    // reading the file back.
    return 20;
}

// Matches the PDP-11 block line for line, so both return 20 and the two sources grow in step. The
// loop instruction reaches only 128 bytes back, so the code between it and its label has to stay
// short.
std::size_t writeX86Block(std::ofstream& out, std::size_t block) {
    const std::string n = std::to_string(block);
    out << "L" << n << ":\tmovl $" << block << ", %eax\n"
        << "\tmovl (%rsi), %ebx\n"
        << "\taddl 4(%rdi,%rcx,2), %edx\n"
        << "\tcmpl %eax, -8(%rbp)\n"
        << "\tmovq 16(%rsp), %r8\n"
        << "\tmovl $0, 4(%rdx)\n"
        << "\tincl V" << n << "(%rip)\n"
        << "\tmovl 0x1000, %ecx\n"
        << "\ttestl %edx, P" << n << "(%rip)\n"
        << "\tmovb %al, (%rdx)\n"
        << "\timull $3, %edx, %edx\n"
        << "\tcall *(%r9)\n"
        << "\tjne L" << n << "\n"
        << "\tloop L" << n << "\n"
        << "\tmovss .LC0(%rip), %xmm0\n"
        << "V" << n << ":\t.short " << block % 65536 << ", 0xffff, 0\n"
        << "P" << n << ":\t.quad V" << n << "\n"
        << "\t.float 325.0, -0.1\n"
        << "\t.asciz \"text\"\n"
        << "# a comment line\n";
    return 20;
}

}  // namespace

GeneratedSources generateSources(const std::filesystem::path& folder, std::size_t lines) {
    std::filesystem::create_directories(folder);
    GeneratedSources sources;
    sources.folder = folder;
    sources.pdp11Main = folder / "program.tdr";
    sources.x86 = folder / "program.s";

    const std::filesystem::path include = folder / "common.inc";
    {
        std::ofstream inc(include);
        inc << "; shared code included every 50 blocks\n        MOV R1,R2\n        NOP\n";
    }
    // The lines of common.inc, its comment included; it has to change together with the text
    // written there.
    constexpr std::size_t kIncludeLines = 3;

    std::ofstream pdp11(sources.pdp11Main);
    pdp11 << "        .OCT\n";
    sources.pdp11Lines = 1;
    std::ofstream x86(sources.x86);
    // Every x86 block loads this one .LC0, so it is defined once, outside the blocks. These two
    // lines balance .OCT and END on the PDP-11 side.
    x86 << "\t.text\n.LC0:\t.float 15.0\n";
    sources.x86Lines = 2;
    // Whole blocks are written, so the total can pass the request: for 100000 lines the loop stops
    // at 100017, and END makes 100018, the same as the x86 count. A request of 0 or 1 gives no
    // blocks.
    for (std::size_t block = 0; sources.pdp11Lines < lines; ++block) {
        sources.pdp11Lines += writePdp11Block(pdp11, block);
        sources.x86Lines += writeX86Block(x86, block);
        // Follows blocks 49, 99 and so on, if the directive and the included lines still fit the
        // request.
        if (block % 50 == 49 && sources.pdp11Lines + 1 + kIncludeLines <= lines) {
            pdp11 << "        .INCLUDE " << include.string() << "\n";
            sources.pdp11Lines += 1 + kIncludeLines;
            // Four lines written in place stand against the .INCLUDE line and the three lines it
            // brings in.
            x86 << "\tmovl %ecx, %edx\n\tnop\n\tnop\n\tnop\n";
            sources.x86Lines += 4;
        }
    }
    pdp11 << "        END\n";
    ++sources.pdp11Lines;
    return sources;
}

}  // namespace tandor::bench
