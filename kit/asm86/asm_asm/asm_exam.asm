; asm_exam.asm - пример программы на ассемблере 80x86, которая вызывает регулятор из Ctrl.asm.
;
; Программа для DOS: один раз вызывает _Initialization, затем на каждом такте берет вход регулятора
; _Input0 из таблицы Inputs, вызывает _Controller и кладет выход _Output0 в таблицу Outputs; после Ticks
; тактов завершается (int 21h, функция 4Ch). Числа - IEEE single (dd).
; Сборка: tasm Ctrl.asm, tasm asm_exam.asm, tlink asm_exam.obj Ctrl.obj

	.model	large
	.286
	.287
	.stack	200h

Ticks	equ	8

	.data
	public	_Input0, _Output0
_Input0		dd	?		; вход регулятора
_Output0	dd	?		; выход регулятора
Inputs		dd	1.0, 1.0, 1.0, 1.0, 0.5, 0.5, 0.5, 0.5
Outputs		dd	Ticks dup (?)

	.code
	extrn	_Initialization : far, _Controller : far

Start:	mov	ax,@data
	mov	ds,ax
	finit
	call	_Initialization
	xor	si,si			; смещение текущего такта в таблицах
Next:	mov	ax,word ptr Inputs[si]
	mov	word ptr _Input0,ax
	mov	ax,word ptr Inputs[si+2]
	mov	word ptr _Input0[2],ax
	push	si
	call	_Controller
	pop	si
	mov	ax,word ptr _Output0
	mov	word ptr Outputs[si],ax
	mov	ax,word ptr _Output0[2]
	mov	word ptr Outputs[si+2],ax
	add	si,4
	cmp	si,Ticks*4
	jb	Next
	mov	ax,4C00h
	int	21h

	end	Start
