; Example.a51 - пример программы, управляющей регулятором из Ctrl.a51 (Ассемблер intel8051).
;
; После сброса программа один раз вызывает Initialization, затем на каждом такте берет вход
; регулятора Input0 из таблицы Inputs в памяти программ, вызывает Controller и кладет выход
; Output0 во внешнюю память данных с адреса Outputs (по 3 байта на такт); после Ticks тактов
; останавливается в бесконечном цикле. Числа - FIX (значение * 256, младший байт первым).
; Регулятор из комплекта создан с переменными с адреса 30h (они занимают 30h..50h), стек - выше.

.CODE
	org	0
	ljmp	Start

.include	Ctrl.a51

Ticks	equ	8
Outputs	equ	3400h

Start:	mov	SP,#5Fh
	call	Initialization
	mov	DPTR,#Outputs
	mov	R7,#0			; номер такта
Tick:	mov	A,R7			; вход: 3 байта таблицы, начиная с 3*R7
	mov	B,#3
	mul	AB
	mov	R6,A
	push	DPL
	push	DPH
	mov	DPTR,#Inputs
	movc	A,@A+DPTR
	mov	Input0,A
	mov	A,R6
	inc	A
	movc	A,@A+DPTR
	mov	Input0+1,A
	mov	A,R6
	add	A,#2
	movc	A,@A+DPTR
	mov	Input0+2,A
	pop	DPH
	pop	DPL
	mov	A,R7			; регулятор портит R1..R7
	push	ACC
	call	Controller
	pop	ACC
	mov	R7,A
	mov	A,Output0
	movx	@DPTR,A
	inc	DPTR
	mov	A,Output0+1
	movx	@DPTR,A
	inc	DPTR
	mov	A,Output0+2
	movx	@DPTR,A
	inc	DPTR
	inc	R7
	cjne	R7,#Ticks,Tick
Stop:	sjmp	Stop

; Ступенька 1.0 на четыре такта, затем 0.5 на четыре такта.
Inputs:	db	000h,001h,000h, 000h,001h,000h, 000h,001h,000h, 000h,001h,000h
	db	080h,000h,000h, 080h,000h,000h, 080h,000h,000h, 080h,000h,000h
