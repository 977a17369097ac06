// The C++ personality routine as Wine's exception dispatch may call it.
//
// When Wine dispatches a fault, it calls the DWARF personality routine of each of our frames as
// if it were a Windows exception handler (Windows calling convention: record, frame, context,
// dispatcher context). The C++ runtime's routine misreads such a call and the dispatch fails:
// the filter never runs and the process just ends. The linker's --wrap=__gxx_personality_v0
// (korvi_crash's link option) puts this routine in front of it. The C++ unwinder always passes
// version 1 and an exception whose class equals the class argument; any other call is Wine's and
// is answered ExceptionContinueSearch (1). Written in assembly so that it touches no register the
// Windows convention preserves (rsi and rdi among them).
//
// It is alone in this file because the wrap, not a reference of the program, pulls it in, and
// winegcc makes Win32 import thunks only for what the program's references pull in.
asm(R"(
    .pushsection .text
    .globl __wrap___gxx_personality_v0
    .type __wrap___gxx_personality_v0, @function
__wrap___gxx_personality_v0:
    cmpl $1, %edi
    jne 1f
    testq %rcx, %rcx
    je 1f
    cmpq (%rcx), %rdx
    jne 1f
    jmp __real___gxx_personality_v0@PLT
1:
    movl $1, %eax
    ret
    .size __wrap___gxx_personality_v0, .-__wrap___gxx_personality_v0
    .popsection
)");
