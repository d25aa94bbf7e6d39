; mathFIX.a51 - арифметика FIX для регуляторов, созданных пакетом "Mivo" (Ассемблер intel8051).
;
; FIX - 24-битное число в дополнительном коде с 8 дробными битами (значение * 256), три байта в IRAM:
; младший байт по адресу имени, затем средний и старший. Диапазон от -32768 до 32767.996.
;
;   addFIX, subFIX, mulFIX, divFIX: FIX по адресу из R0 := он сам +, -, *, / FIX по адресу из R1
;   negFIX: FIX по адресу из R0 := -он сам
;   cmpFIX: сравнивает FIX по адресам из R0 и R1: ACC.7 = 1, только если число по R0 больше,
;           A = 0, только если они равны
; R0 сохраняется; портятся A, B, R1..R7, PSW (флаги C, OV, F0). Переполнение не проверяется: результат
; усекается до 24 битов, как и константы регулятора. Произведение и частное усекаются к нулю;
; деление на ноль дает наибольшее по модулю число со знаком делимого.

addFIX:	mov	A,@R0
	add	A,@R1
	mov	@R0,A
	inc	R0
	inc	R1
	mov	A,@R0
	addc	A,@R1
	mov	@R0,A
	inc	R0
	inc	R1
	mov	A,@R0
	addc	A,@R1
	mov	@R0,A
	dec	R0
	dec	R0
	ret

subFIX:	clr	C
	mov	A,@R0
	subb	A,@R1
	mov	@R0,A
	inc	R0
	inc	R1
	mov	A,@R0
	subb	A,@R1
	mov	@R0,A
	inc	R0
	inc	R1
	mov	A,@R0
	subb	A,@R1
	mov	@R0,A
	dec	R0
	dec	R0
	ret

negFIX:	clr	C
	clr	A
	subb	A,@R0
	mov	@R0,A
	inc	R0
	clr	A
	subb	A,@R0
	mov	@R0,A
	inc	R0
	clr	A
	subb	A,@R0
	mov	@R0,A
	dec	R0
	dec	R0
	ret

; Разность (R1) - (R0) с учетом переполнения: ее знак говорит, больше ли число по R0.
cmpFIX:	clr	C
	mov	A,@R1
	subb	A,@R0
	mov	R2,A
	inc	R0
	inc	R1
	mov	A,@R1
	subb	A,@R0
	mov	R3,A
	inc	R0
	inc	R1
	mov	A,@R1
	subb	A,@R0
	mov	R4,A
	dec	R0
	dec	R0
	jnb	OV,cmpSign
	cpl	A			; при переполнении знак разности обратный
cmpSign:	jb	ACC.7,cmpDone		; число по R0 больше
	mov	A,R2
	orl	A,R3
	orl	A,R4
	jz	cmpDone			; равны
	mov	A,#1			; меньше: не ноль, ACC.7 = 0
cmpDone:	ret

; Модули сомножителей: |(R0)| в R2..R4, |(R1)| в R5..R7 (младший байт первым); F0 - знак результата.
absFIX:	clr	F0
	mov	A,@R0
	mov	R2,A
	inc	R0
	mov	A,@R0
	mov	R3,A
	inc	R0
	mov	A,@R0
	mov	R4,A
	dec	R0
	dec	R0
	jnb	ACC.7,absY
	cpl	F0
	clr	C
	clr	A
	subb	A,R2
	mov	R2,A
	clr	A
	subb	A,R3
	mov	R3,A
	clr	A
	subb	A,R4
	mov	R4,A
absY:	mov	A,@R1
	mov	R5,A
	inc	R1
	mov	A,@R1
	mov	R6,A
	inc	R1
	mov	A,@R1
	mov	R7,A
	jnb	ACC.7,absDone
	cpl	F0
	clr	C
	clr	A
	subb	A,R5
	mov	R5,A
	clr	A
	subb	A,R6
	mov	R6,A
	clr	A
	subb	A,R7
	mov	R7,A
absDone:	ret

; Произведение модулей, сдвинутое на 8 битов, копится прямо в (R0): байты 1..3 из 6.
mulFIX:	call	absFIX
	mov	A,R2
	mov	B,R5
	mul	AB
	mov	A,B
	mov	@R0,A
	inc	R0
	clr	A
	mov	@R0,A
	inc	R0
	mov	@R0,A
	dec	R0
	dec	R0
	mov	A,R2
	mov	B,R6
	call	mulAt1
	mov	A,R3
	mov	B,R5
	call	mulAt1
	mov	A,R2
	mov	B,R7
	call	mulAt2
	mov	A,R3
	mov	B,R6
	call	mulAt2
	mov	A,R4
	mov	B,R5
	call	mulAt2
	mov	A,R3
	mov	B,R7
	call	mulAt3
	mov	A,R4
	mov	B,R6
	call	mulAt3
	jnb	F0,mulDone
	call	negFIX
mulDone:	ret

; A*B прибавляется к (R0) с байта 0 (перенос - в байт 2), с байта 1 или только младшим байтом к байту 2.
mulAt1:	mul	AB
	add	A,@R0
	mov	@R0,A
	inc	R0
	mov	A,B
	addc	A,@R0
	mov	@R0,A
	inc	R0
	clr	A
	addc	A,@R0
	mov	@R0,A
	dec	R0
	dec	R0
	ret
mulAt2:	mul	AB
	inc	R0
	add	A,@R0
	mov	@R0,A
	inc	R0
	mov	A,B
	addc	A,@R0
	mov	@R0,A
	dec	R0
	dec	R0
	ret
mulAt3:	mul	AB
	inc	R0
	inc	R0
	add	A,@R0
	mov	@R0,A
	dec	R0
	dec	R0
	ret

; Деление модулей: делимое |(R0)|*256 (32 бита) сдвигается через R2..R4 (туда же входят биты
; частного), остаток - в (R0), делитель - в R5..R7, счетчик - в B.
divFIX:	call	absFIX
	mov	A,R5
	orl	A,R6
	orl	A,R7
	jz	divZero
	clr	A
	mov	@R0,A
	inc	R0
	mov	@R0,A
	inc	R0
	mov	@R0,A
	dec	R0
	dec	R0
	mov	B,#24
divHigh:	mov	A,R4			; очередной бит делимого - в C
	rlc	A
	call	divStep
	djnz	B,divHigh
	mov	B,#8
divLow:	clr	C			; младший байт делимого - нули
	call	divStep
	djnz	B,divLow
	mov	A,R2
	mov	@R0,A
	inc	R0
	mov	A,R3
	mov	@R0,A
	inc	R0
	mov	A,R4
	mov	@R0,A
	dec	R0
	dec	R0
	sjmp	divSign
divZero:	mov	@R0,#0FFh
	inc	R0
	mov	@R0,#0FFh
	inc	R0
	mov	@R0,#07Fh
	dec	R0
	dec	R0
divSign:	jnb	F0,divDone
	call	negFIX
divDone:	ret

; Один шаг: остаток := 2*остаток + C; если он не меньше делителя - вычитание и бит частного 1.
divStep:	mov	A,@R0
	rlc	A
	mov	@R0,A
	inc	R0
	mov	A,@R0
	rlc	A
	mov	@R0,A
	inc	R0
	mov	A,@R0
	rlc	A
	mov	@R0,A
	dec	R0
	dec	R0
	jc	divSub			; 25-й бит остатка: он заведомо больше делителя
	clr	C
	mov	A,@R0
	subb	A,R5
	inc	R0
	mov	A,@R0
	subb	A,R6
	inc	R0
	mov	A,@R0
	subb	A,R7
	dec	R0
	dec	R0
	jc	divBit			; меньше делителя: бит частного 0
divSub:	clr	C
	mov	A,@R0
	subb	A,R5
	mov	@R0,A
	inc	R0
	mov	A,@R0
	subb	A,R6
	mov	@R0,A
	inc	R0
	mov	A,@R0
	subb	A,R7
	mov	@R0,A
	dec	R0
	dec	R0
	setb	C
	sjmp	divShift
divBit:	clr	C
divShift:	mov	A,R2
	rlc	A
	mov	R2,A
	mov	A,R3
	rlc	A
	mov	R3,A
	mov	A,R4
	rlc	A
	mov	R4,A
	ret
