## Reference outputs of Mamdani systems from GNU Octave's fuzzy logic toolkit, written to
## inference_reference.txt beside this script.  Run: octave --no-gui make_inference_fixture.m
##
## Each system is written out with its membership functions and its rules in the workbench's rule
## language, so that the test builds exactly the system that produced the numbers.  Minimum for "И",
## maximum for "ИЛИ" and for aggregation, 1 - mu for "НЕ", centroid; implication by product (MAX_DOT)
## and by minimum (MAX_MIN).  The toolkit samples the output range; 10001 points make its trapezoidal
## centroid agree with the exact one (to about 1e-7 of the range) far below the tolerance the test uses.
pkg load fuzzy-logic-toolkit;
1;

function fis = make_system (name, inputs, output, rules)
  fis = newfis (name, "mamdani", "min", "max", "prod", "max", "centroid");
  for i = 1:numel (inputs)
    v = inputs{i};
    fis = addvar (fis, "input", v.name, v.range);
    for k = 1:numel (v.mfs)
      fis = addmf (fis, "input", i, v.mfs{k}{1}, v.mfs{k}{2}, v.mfs{k}{3});
    endfor
  endfor
  fis = addvar (fis, "output", output.name, output.range);
  for k = 1:numel (output.mfs)
    fis = addmf (fis, "output", 1, output.mfs{k}{1}, output.mfs{k}{2}, output.mfs{k}{3});
  endfor
  fis = addrule (fis, rules);
endfunction

function v = variable (name, range, names, types, params)
  v.name = name;
  v.range = range;
  v.mfs = {};
  for k = 1:numel (names)
    v.mfs{k} = {names{k}, types{k}, params{k}};
  endfor
endfunction

## The rule in the workbench's language; a negative index is "НЕ", connection 2 is "ИЛИ".
function text = rule_text (inputs, output, rule)
  text = "ЕСЛИ";
  first = true;
  for j = 1:numel (inputs)
    k = rule(j);
    if (k == 0)
      continue;
    endif
    if (!first)
      if (rule(end) == 1)
        text = [text " И"];
      else
        text = [text " ИЛИ"];
      endif
    endif
    first = false;
    if (k < 0)
      text = [text " НЕ"];
    endif
    text = [text " " inputs{j}.name " ЕСТЬ " inputs{j}.mfs{abs(k)}{1}];
  endfor
  k = rule(numel (inputs) + 1);
  text = [text " ТО " output.name " ЕСТЬ " output.mfs{k}{1}];
endfunction

function write_variable (f, kind, v)
  fprintf (f, "%s %s %.17g %.17g\n", kind, v.name, v.range(1), v.range(2));
  for k = 1:numel (v.mfs)
    fprintf (f, "mf %s %s %s", v.name, v.mfs{k}{1}, v.mfs{k}{2});
    fprintf (f, " %.17g", v.mfs{k}{3});
    fprintf (f, "\n");
  endfor
endfunction

function write_system (f, name, inputs, output, rules, samples)
  fprintf (f, "system %s\n", name);
  for i = 1:numel (inputs)
    write_variable (f, "input", inputs{i});
  endfor
  write_variable (f, "output", output);
  for r = 1:rows (rules)
    fprintf (f, "rule %s\n", rule_text (inputs, output, rules(r, :)));
  endfor
  fis = make_system (name, inputs, output, rules);
  methods = {"MAX_DOT", "prod"; "MAX_MIN", "min"};
  for m = 1:rows (methods)
    fis.impMethod = methods{m, 2};
    u = evalfis (samples, fis, 10001);
    for s = 1:rows (samples)
      fprintf (f, "case %s %.17g %.17g %.17g\n", methods{m, 1}, samples(s, 1), samples(s, 2), u(s));
    endfor
  endfor
  fprintf (f, "end\n");
endfunction

## Inputs across the ranges: a regular grid and some irregular values, none within 0.01 of a
## breakpoint, so that no rule fires below the engine's threshold of 0.001.
function s = grid_of (values)
  [a, b] = meshgrid (values, values);
  s = [a(:) b(:)];
endfunction

f = fopen ("inference_reference.txt", "w");
fprintf (f, "# Written by make_inference_fixture.m (GNU Octave %s, fuzzy-logic-toolkit %s).\n", ...
         version (), pkg ("describe", "fuzzy-logic-toolkit"){1}.version);

## 3 x 3: an error and its change, a diagonal rule table.
e3 = variable ("E", [-1 1], {"N", "Z", "P"}, {"trimf", "trimf", "trimf"}, ...
               {[-2 -1 0], [-1 0 1], [0 1 2]});
d3 = variable ("DE", [-1 1], {"DN", "DZ", "DP"}, {"trapmf", "trimf", "trapmf"}, ...
               {[-2 -1.5 -0.6 0], [-0.6 0 0.6], [0 0.6 1.5 2]});
u3 = variable ("U", [-2 2], {"NEG", "ZERO", "POS"}, {"trapmf", "trimf", "trapmf"}, ...
               {[-2 -1.5 -1 0], [-1 0 1], [0 1 1.5 2]});
table3 = [1 1 2; 1 2 3; 2 3 3];
rules3 = [];
for i = 1:3
  for j = 1:3
    rules3 = [rules3; i, j, table3(i, j), 1, 1];
  endfor
endfor
samples3 = grid_of ([-1 -0.83 -0.5 -0.377 -0.2 0 0.141 0.3 0.5 0.6553 0.8 1]);
write_system (f, "table3", {e3, d3}, u3, rules3, samples3);

## 3 x 3 with "ИЛИ" and "НЕ".
rulesOr = [1 1 1 1 2; 2 2 2 1 1; 3 3 3 1 2; -2 2 3 1 1; 2 -3 1 1 1];
write_system (f, "or_not", {e3, d3}, u3, rulesOr, samples3);

## 7 x 7: seven terms per input, unevenly spaced on the second input, seven output terms.
## Function names are unique over the whole rule base, as the workbench's editor keeps them.
names7 = {"NB", "NM", "NS", "ZE", "PS", "PM", "PB"};
names7b = strcat (names7, "2");
names7y = strcat ("Y", names7);
tri = {"trimf", "trimf", "trimf", "trimf", "trimf", "trimf", "trimf"};
c1 = [-3 -2 -1 0 1 2 3];
c2 = [-3 -1.8 -0.7 0 0.6 1.9 3];
p1 = {}; p2 = {};
for k = 1:7
  p1{k} = [c1(max (k - 1, 1)) - (k == 1), c1(k), c1(min (k + 1, 7)) + (k == 7)];
  p2{k} = [c2(max (k - 1, 1)) - (k == 1), c2(k), c2(min (k + 1, 7)) + (k == 7)];
endfor
e7 = variable ("X1", [-3 3], names7, tri, p1);
d7 = variable ("X2", [-3 3], names7b, tri, p2);
u7 = variable ("Y", [-6 6], names7y, ...
               {"trapmf", "trimf", "trimf", "trimf", "trimf", "trimf", "trapmf"}, ...
               {[-6 -5.5 -4.5 -3], [-5 -3.5 -2], [-3 -1.5 0], [-1 0 1], [0 1.2 3], [2 3.5 5], [3 4.5 5.5 6]});
rules7 = [];
for i = 1:7
  for j = 1:7
    k = min (max (i + j - 4, 1), 7);
    rules7 = [rules7; i, j, k, 1, 1];
  endfor
endfor
samples7 = grid_of ([-3 -2.71 -2 -1.43 -0.9 -0.35 0 0.27 0.85 1.5 2.2 2.64 3]);
write_system (f, "table7", {e7, d7}, u7, rules7, samples7);

fclose (f);
