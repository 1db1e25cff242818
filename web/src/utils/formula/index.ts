export { FormulaParser } from './FormulaParser'
export { FormulaQueue } from './FormulaQueue'
export { formulaFuncs, type FormulaColumn, type FormulaFunc, type FormulaRow } from './formulaFuncs'
export { rowFormula, type CloudFormula } from './rowFormula'
